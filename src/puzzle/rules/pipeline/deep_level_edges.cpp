#include "puzzle/rules/pipeline/deep_level_edges.h"

#include "engine/scene/scene_fields.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"

namespace ember {

void DeepLevelEdges::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("top", top);
  fields("bottom", bottom);
}

void DeepLevelEdges::Initialize() {
  ALiveContent::Initialize();
  Project::LevelReady->Add(this, &DeepLevelEdges::StartFollowing);
  Project::OnLevelEnd->Add(this, &DeepLevelEdges::OnLevelEnd);
}

void DeepLevelEdges::StartFollowing() { _follow = StartRoutine(Follow()); }

void DeepLevelEdges::OnLevelEnd() {
  _follow.Stop();
  if (top) top->SetActive(false);
  if (bottom) bottom->SetActive(false);
}

bool DeepLevelEdges::MoveEdge(Transform& edge, float target, bool immediate) {
  const Vec3 destination{0, target * Project::Settings().SlotOffset, 0};
  if (immediate) {
    edge.SetPosition(destination);
  } else {
    const float step = kEdgeSpeed * Project::Settings().SlotOffset * GameTime::RealDelta();
    const Vec3 from = edge.Position();
    const Vec3 way = destination - from;
    const float distance = glm::length(way);
    edge.SetPosition(distance <= step ? destination : from + way * (step / distance));
  }
  return edge.Position() == destination;
}

Routine DeepLevelEdges::Follow() {
  Area shown = Current()->ActiveArea;
  MoveEdge(*top, static_cast<float>(shown.Up() + 1), true);
  MoveEdge(*bottom, static_cast<float>(shown.Down()), true);
  while (true) {
    co_await WaitWhile([this, &shown] { return Current()->ActiveArea == shown; });
    while (true) {
      const Area& now = Current()->ActiveArea;
      const bool topThere = MoveEdge(*top, static_cast<float>(now.Up() + 1), false);
      const bool bottomThere = MoveEdge(*bottom, static_cast<float>(now.Down()), false);
      if (topThere && bottomThere) break;
      co_await NextFrame{};
    }
    shown = Current()->ActiveArea;
  }
}

}  // namespace ember
