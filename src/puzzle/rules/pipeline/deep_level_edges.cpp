/*
 * Keeps two edge objects on the borders of the session's active area and shades the rows of the
 * level outside it. Following starts when the level is ready and stops when it ends. One routine
 * places the edges at once, then sleeps until the area differs from the one last shown and glides
 * both edges to the new borders. The veils are resized only after both edges have arrived.
 */
#include "puzzle/rules/pipeline/deep_level_edges.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/utils/utils.h"

namespace ember {

void DeepLevelEdges::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("top", top);
  fields("bottom", bottom);
  fields("topVeil", topVeil);
  fields("bottomVeil", bottomVeil);
}

void DeepLevelEdges::Initialize() {
  ALiveContent::Initialize();
  Project::LevelReady->Add(this, &DeepLevelEdges::StartFollowing);
  Project::OnLevelEnd->Add(this, &DeepLevelEdges::OnLevelEnd);
}

void DeepLevelEdges::StartFollowing() {
  // Emitted before the board is built, the edges stand among its cells once it is there, wherever it is placed.
  Node* folder = FieldAssistant().SceneFolder.Get();
  if (folder && GetNode().Parent() != folder) {
    GetNode().SetParent(folder, Keep::LocalPlace);
    Utils::Reset(GetNode());
  }
  if (top) top->SetActive(true);
  if (bottom) bottom->SetActive(true);
  _follow = StartRoutine(Follow());
}

void DeepLevelEdges::OnLevelEnd() {
  _follow.Stop();
  if (top) top->SetActive(false);
  if (bottom) bottom->SetActive(false);
}

bool DeepLevelEdges::MoveEdge(Transform& edge, float target, bool immediate) {
  // Rows count from the board's lower left corner, where the edges' object sits among the cells.
  const Vec3 destination{0, target * Project::Settings().SlotOffset, 0};
  if (immediate) {
    edge.SetLocalPosition(destination);
  } else {
    // At 60 frames a second this is 9 / 60 = 0.15 of a cell per frame.
    const float step = kEdgeSpeed * Project::Settings().SlotOffset * GameTime::RealDelta();
    const Vec3 from = edge.LocalPosition();
    const Vec3 way = destination - from;
    const float distance = glm::length(way);
    // The last step lands exactly on the destination, which the equality test below relies on; it
    // also avoids dividing by zero when the edge is already there.
    edge.SetLocalPosition(distance <= step ? destination : from + way * (step / distance));
  }
  return edge.LocalPosition() == destination;
}

void DeepLevelEdges::FitToWidth(Node& edge, int columns) {
  const float width = static_cast<float>(columns) * Project::Settings().SlotOffset;
  for (SpriteRenderer* picture : edge.GetAllInChildren<SpriteRenderer>(Among::All)) {
    if (picture->fit != SpriteFit::Sliced) continue;
    picture->size.x = width;
    Node& node = picture->GetNode();
    // Centring the picture at half its width keeps its left end at the board's side: 8 columns put
    // the centre 4 cells in.
    node.SetLocalPosition({width / 2, node.LocalPosition().y, node.LocalPosition().z});
  }
}

Routine DeepLevelEdges::Follow() {
  if (!top || !bottom) co_return;
  Area shown = Current()->ActiveArea;
  FitToWidth(*top, shown.Width());
  FitToWidth(*bottom, shown.Width());
  // The top edge lies above the highest row shown and the bottom edge below the lowest, so rows 5
  // to 13 put them at 14 and 5.
  MoveEdge(*top, static_cast<float>(shown.Up() + 1), true);
  MoveEdge(*bottom, static_cast<float>(shown.Down()), true);
  ShowVeils(shown);
  while (true) {
    co_await WaitWhile([this, &shown] { return Current()->ActiveArea == shown; });
    while (true) {
      // The area is read again each frame, so a window that moves during the glide simply gives
      // the edges a new target.
      const Area& now = Current()->ActiveArea;
      const bool topThere = MoveEdge(*top, static_cast<float>(now.Up() + 1), false);
      // Both edges take their step before either result is tested, so one that has arrived does
      // not hold up the other.
      const bool bottomThere = MoveEdge(*bottom, static_cast<float>(now.Down()), false);
      if (topThere && bottomThere) break;
      co_await NextFrame{};
    }
    shown = Current()->ActiveArea;
    ShowVeils(shown);
  }
}

void DeepLevelEdges::ShowVeils(const Area& window) {
  const Area board = Current()->Design().Area();
  // For a level of rows 0 to 19 with 5 to 13 in the window, the top veil covers 19 - 13 = 6 rows
  // and the bottom one 5 - 0 = 5.
  if (Node* veil = topVeil.Get()) CoverRows(*veil, board.Up() - window.Up(), 1);
  if (Node* veil = bottomVeil.Get()) CoverRows(*veil, window.Down() - board.Down(), -1);
}

void DeepLevelEdges::CoverRows(Node& veil, int rows, float direction) {
  veil.SetActive(rows > 0);
  if (rows <= 0) return;
  // Every row beyond the edge is shaded alike, so that none of them looks as if it were in play.
  const float height = static_cast<float>(rows) * Project::Settings().SlotOffset;
  for (SpriteRenderer* picture : veil.GetAllInChildren<SpriteRenderer>(Among::All)) picture->size.y = height;
  const Vec3 place = veil.LocalPosition();
  // Half the height from the edge keeps the veil's near side on it: 6 rows upwards put the centre
  // 3 cells above.
  veil.SetLocalPosition({place.x, direction * height / 2, place.z});
}

}  // namespace ember
