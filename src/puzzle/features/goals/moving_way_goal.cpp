/*
 * Takes the size of the bee extension's Ways() as the number still to finish, reading it afresh
 * instead of keeping a tally. SetInfo supplies a number from the level record for display; once
 * the level is created the goal looks up the live extension, takes its total from there and
 * subscribes to WayFinished. Each finished way then leads to Control and to the counter's effects.
 */
#include "puzzle/features/goals/moving_way_goal.h"

#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/features/mechanics/bee_extension.h"
#include "puzzle/features/mechanics/pet.h"
#include "puzzle/ui/hud/target_counter.h"

namespace ember {

// Only the first record whose prefab carries a BeeExtension is read; if it has no ways parameter
// the answer is 0, without a look at later records.
int MovingWayGoal::CountMovingWaysForGoalInfo(const std::vector<LevelExtensionInfo>& extensions) {
  for (const LevelExtensionInfo& extension : extensions) {
    if (!extension.prefab || !extension.prefab.Root().Get<BeeExtension>()) continue;
    const std::optional<MovingWayCollections> record = extension.GetWayCollections(BeeExtension::MovingWayParameter);
    return record ? static_cast<int>(record->Ways.size()) : 0;
  }
  return 0;
}

void MovingWayGoal::Initialize() {
  ALevelGoal::Initialize();
  // The handler is a lambda and cannot be named again for removal, so it is taken off by its
  // owner, both here and after use.
  Project::LevelCreated->RemoveAll(this);
  Project::LevelCreated->Add(this, [this](SessionInfo&) { OnLevelCreated(); });
}

void MovingWayGoal::SetInfo(LevelGoalInfo& /*info*/, SessionInfo* /*session*/, const LevelDesign* design) {
  if (design) _goalInfoCount = _totalCount = CountMovingWaysForGoalInfo(design->extensions);
}

void MovingWayGoal::OnLevelCreated() {
  Project::LevelCreated->RemoveAll(this);
  // An extension already held has been subscribed to, and going on would add OnWayFinished a
  // second time.
  if (_movingWayExtension) return;
  BeeExtension* extension = RuntimeContentManager() ? RuntimeContentManager()->Find<BeeExtension>() : nullptr;
  if (!extension) {
    // A level that asks for ways and has none could never be won.
    EngineLog::Warning("A moving-way goal stands in a level without bee ways");
    _hasNoWays = true;
    return;
  }
  _movingWayExtension = *extension;
  // The total is fixed here, before ways are finished, because WaysLeft() reads the same list
  // later.
  _goalInfoCount = _totalCount = static_cast<int>(extension->Ways().size());
  ForceUpdateCounters(false);
  extension->WayFinished.Add(this, &MovingWayGoal::OnWayFinished);
}

// IsComplete reads Ways() as it stands during the event, so the finished way has to be out of the
// list by then for the last one to complete the goal.
void MovingWayGoal::OnWayFinished() {
  Scored = true;
  Control(false);
  if (TargetCounter* counter = _counter.Get()) {
    counter->PlayBounceEffect();
    if (IsComplete()) counter->CompleteGoalParticlePlay();
  }
}

// A missing extension also gives 0, so a caller that takes 0 for success must check
// _movingWayExtension first, as IsComplete does; otherwise the goal would be met before the level
// exists.
int MovingWayGoal::WaysLeft() const {
  const BeeExtension* extension = _movingWayExtension.Get();
  return extension ? static_cast<int>(extension->Ways().size()) : 0;
}

bool MovingWayGoal::IsComplete() const { return _hasNoWays || (_movingWayExtension && WaysLeft() == 0); }

bool MovingWayGoal::CanCompleteNow(const ASlotContent& content) const {
  const auto* pet = dynamic_cast<const Pet*>(&content);
  const MovingWayView* way = pet ? pet->View() : nullptr;
  return way && way->IsCompleted();
}

int MovingWayGoal::EvaluateContent(const ASlotContent& content) const {
  if (!dynamic_cast<const Pet*>(&content)) return 0;
  return _targetRate + (CanCompleteNow(content) ? _completionRate : 0);
}

std::vector<TargetCounter*> MovingWayGoal::CreateCounters() {
  if (!TargetCounterPrefab) return {};
  TargetCounter& counter = TargetCounterPrefab.Instantiate();
  counter.SetGoal(*this);
  _counter = counter;
  return {&counter};
}

void MovingWayGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const {
  if (_movingWayExtension) properties.push_back(CreateGoalPropInfo(GetNode().name, _goalInfoCount, WaysLeft()));
}

// Without an extension only a fake show draws, using the count from the record. With 4 ways and 1
// left, the double form shows 3 of 4 and the plain form gets 1 and 4.
void MovingWayGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
  if (!targetCounter) return;
  if (!_movingWayExtension || fakeShow) {
    if (!fakeShow) return;
    targetCounter->SetCompleted(false);
    targetCounter->ShowValue(_goalInfoCount, _totalCount);
    return;
  }
  targetCounter->SetCompleted(IsComplete());
  if (doubleValue) {
    targetCounter->ShowDoubleValue(_totalCount - WaysLeft(), _goalInfoCount, IsComplete());
  } else {
    targetCounter->ShowValue(WaysLeft(), _totalCount);
  }
}

void MovingWayGoal::OnKill() {
  Project::LevelCreated->RemoveAll(this);
  // The subscription goes before the reference is cleared, as that reference is the way to reach
  // it.
  if (BeeExtension* extension = _movingWayExtension.Get()) extension->WayFinished.RemoveAll(this);
  _movingWayExtension = nullptr;
  _counter = nullptr;
  _goalInfoCount = _totalCount = 0;
  _hasNoWays = false;
  Scored = false;
  ALevelGoal::OnKill();
}

void MovingWayGoal::Describe(Fields& fields) {
  ALevelGoal::Describe(fields);
  fields("TargetCounterPrefab", TargetCounterPrefab);
}

}  // namespace ember
