#include "puzzle/features/mechanics/treasure_item_view.h"

#include <fmt/format.h>

#include "engine/animation/tweens/tweens.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/goals/free_treasure_goal.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/hud/target_counter.h"
#include "puzzle/ui/hud/target_panel.h"
#include "puzzle/ui/hud/target_win_elements.h"

namespace ember {
namespace {

/// Over everything on the board while it flies.
constexpr int kFlightOrder = 500;
/// What the counter reads when the treasure that lands is its last.
constexpr std::string_view kLastOne = "1";

/// The point of the board that is drawn under a node of the interface, or the node's own place in the world.
Vec3 BoardPointUnder(const Node& inInterface) {
  const std::optional<Vec2> onBoard = Utils::BoardPointUnder(inInterface);
  return onBoard ? Vec3(*onBoard, 0) : inInterface.Position();
}

}  // namespace

std::string TreasureItemView::TemplateName(Vec2i size) { return fmt::format("Treasure_{}_{}", size.x, size.y); }

void TreasureItemView::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("SpriteRenderers", SpriteRenderers);
  fields("ScaleTime", ScaleTime);
  fields("MaxScale", MaxScale);
  fields("FlyTime", FlyTime);
  fields("Frame", Frame);
}

void TreasureItemView::Initialize() {
  ALiveContent::Initialize();
  if (_rests.empty()) {
    for (const Ref<SpriteRenderer>& picture : SpriteRenderers) {
      if (picture) _rests.push_back({picture, picture->sortingLayer.Name(), picture->sortingOrder});
    }
  }
  RestOnTheBoard();
}

void TreasureItemView::RestOnTheBoard() {
  for (const Rest& rest : _rests) {
    if (SpriteRenderer* picture = rest.picture.Get()) {
      picture->sortingLayer = SortingLayer(rest.layer);
      picture->sortingOrder = rest.order;
    }
  }
  _isLifted = false;
}

TargetCounter* TreasureItemView::TreasureCounter() const {
  if (!RunTimeData) return nullptr;
  const TargetPanel* panel = Info().TargetPanel.Get();
  if (!panel) return nullptr;
  for (const Ref<TargetCounter>& counter : panel->Counters) {
    if (counter && counter->Mode && counter->Mode.As<FreeTreasureGoal>()) return counter.Get();
  }
  return nullptr;
}

void TreasureItemView::PlayDie() {
  if (Node* frame = Frame.Get()) frame->SetActive(false);
  for (const Ref<SpriteRenderer>& picture : SpriteRenderers) {
    if (!picture) continue;
    picture->sortingLayer = SortingLayer(kLiftedLayer);
    picture->sortingOrder = kFlightOrder;
  }
  _isLifted = false;
  TargetCounter* counter = TreasureCounter();
  Node& node = GetNode();
  const Vec3 destination = counter && counter->NodeTarget ? BoardPointUnder(*counter->NodeTarget) : node.Position();
  const Ref<TargetCounter> aim = counter;
  _flight = TweenSequence(node)
                .Append(Tweens::Scale(node, MaxScale, ScaleTime))
                .Append(Tweens::Move(node, destination, FlyTime))
                .Join(Tweens::Scale(node, 0, FlyTime))
                .AppendCall(this, [this, aim] { Arrive(aim.Get()); });
}

void TreasureItemView::Arrive(TargetCounter* counter) {
  _flight = {};
  if (counter) {
    counter->PlayBounceEffect();
    // The counter is refreshed only as contents are destroyed, so it still counts this treasure as hidden.
    const UiText* number = counter->WinElements().counter.Get();
    if (number && number->text == kLastOne) counter->CompleteGoalParticlePlay();
  }
  Kill();
}

void TreasureItemView::Lift() {
  // A picture on its way to the counter stays over everything.
  if (_isLifted || _flight.IsAlive()) return;
  int order = kLiftedOrder;
  for (const Rest& rest : _rests) {
    if (SpriteRenderer* picture = rest.picture.Get()) {
      picture->sortingLayer = SortingLayer(kLiftedLayer);
      picture->sortingOrder = order++;
    }
  }
  _isLifted = true;
}

void TreasureItemView::Lower() {
  if (_isLifted) RestOnTheBoard();
}

namespace {

std::vector<TreasureItemView*> AllPictures() {
  const RunTimeData* hub = RunTimeData::SharedInstance();
  const RuntimeContentManager* registry = hub ? hub->RuntimeContentManager.get() : nullptr;
  return registry ? registry->GetAll<TreasureItemView>() : std::vector<TreasureItemView*>{};
}

}  // namespace

void TreasureItemView::LiftAll() {
  for (TreasureItemView* view : AllPictures()) view->Lift();
}

void TreasureItemView::LowerAll() {
  for (TreasureItemView* view : AllPictures()) view->Lower();
}

void TreasureItemView::OnKill() {
  _flight.Kill();
  _flight = {};
  // The next treasure of this size starts on the floor again, at its size, with its frame.
  GetNode().SetLocalScale({1, 1, 1});
  if (Node* frame = Frame.Get()) frame->SetActive(true);
  RestOnTheBoard();
  ALiveContent::OnKill();
}

}  // namespace ember
