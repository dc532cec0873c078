#include "puzzle/features/goals/basket_goal.h"

#include <algorithm>

#include "engine/scene/scene_fields.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_goal_info.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/features/blockers/basket.h"
#include "puzzle/features/blockers/item_flying_to_goal.h"
#include "puzzle/ui/effects/collection_effect.h"
#include "puzzle/ui/hud/target_counter.h"

namespace ember {

void BasketGoal::Initialize() {
  CollectionGoal::Initialize();
  Project::ItemFlyToTarget->Remove(this, &BasketGoal::ItemFly);
  Project::ItemFlyToTarget->Add(this, &BasketGoal::ItemFly);
  Project::LevelCreated->Remove(this, &BasketGoal::OnBoardBuilt);
  Project::LevelCreated->Add(this, &BasketGoal::OnBoardBuilt);
}

void BasketGoal::OnKill() {
  Project::ItemFlyToTarget->Remove(this, &BasketGoal::ItemFly);
  Project::LevelCreated->Remove(this, &BasketGoal::OnBoardBuilt);
  _items.clear();
  _currentCount = _totalCount = 0;
  CollectionGoal::OnKill();
}

void BasketGoal::SetInfo(LevelGoalInfo& info, SessionInfo* /*session*/, const LevelDesign* /*design*/) {
  // The record's count is the nails'. What is left of the baskets is counted from the board.
  _currentCount = _totalCount = info[targetCount_parameter].Int();
}

void BasketGoal::OnBoardBuilt(SessionInfo& /*session*/) {
  if (_totalCount >= 1) return;
  const ember::RuntimeContentManager* contents = RuntimeContentManager();
  if (!contents) return;
  int held = 0;
  for (const Basket* basket : contents->GetAll<Basket>()) held += basket->GetCount();
  _currentCount = _totalCount = held;
  Control(false);
}

bool BasketGoal::CanCollectIt(const ASlotContent& content) const { return dynamic_cast<const Basket*>(&content); }

bool BasketGoal::CanCompleteNow(const ASlotContent& /*content*/) const {
  return toDestroyAllTargets ? TargetsLeft() == 1 : _count == 1;
}

void BasketGoal::ItemFly(ALiveContent& content) {
  if (!dynamic_cast<Nail*>(&content)) return;
  CollectionEffect* flight = collectionEffect ? LaunchFlight(collectionEffect, content.GetNode().Position()) : nullptr;
  if (!flight) {
    // Nothing to carry it: it is counted where it is.
    content.Kill();
    _currentCount -= 1;
    Scored = true;
    Control(false);
    return;
  }
  _items.push_back({Ref<ALiveContent>(content), Ref<StrikeEffect>(flight)});
  // The nail itself rides the flight.
  content.GetNode().SetParent(&flight->GetNode(), Keep::WorldPlace);
  flight->Play();
}

void BasketGoal::ItemArrivedHandler(StrikeEffect& reached) {
  // Flights differ in speed: the nail that lands is the one this flight carries. A flight that carries none is a
  // broken basket's picture, counted as the collection goal counts its targets.
  const auto carried =
      std::ranges::find_if(_items, [&reached](const Carried& entry) { return entry.flight == &reached; });
  if (carried == _items.end()) {
    CollectionGoal::ItemArrivedHandler(reached);
    return;
  }
  if (ALiveContent* nail = carried->item.Get()) {
    // Off the flight, which goes back to the pool without it.
    nail->GetNode().SetParent(FieldAssistant().SceneFolder.Get(), Keep::WorldPlace);
    nail->Kill();
  }
  _items.erase(carried);
  Landed(reached);
  _currentCount -= 1;
  Control(false);
  if (TargetCounter* shown = Counter()) {
    shown->PlayBounceEffect();
    if (_currentCount < 1) shown->CompleteGoalParticlePlay();
  }
}

void BasketGoal::ShowValue(TargetCounter* targetCounter, bool /*fakeShow*/, bool /*doubleValue*/) {
  if (!targetCounter) return;
  const bool complete = IsComplete();
  targetCounter->SetCompleted(complete);
  targetCounter->ShowValue(_currentCount, _totalCount, complete);
}

void BasketGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const {
  properties.push_back(CreateGoalPropInfo(GetNode().name, _totalCount, _currentCount));
}

}  // namespace ember
