/*
 * Counts down the carpet cells still to lay and reports the progress to the counters. `SetInfo`
 * sets the starting count, `Initialize` subscribes to `OnCarpetAdded`, and that event drives
 * `ChangeCount` until `OnKill` unsubscribes and resets the state.
 */
#include "puzzle/features/goals/carpet_goal.h"

#include <algorithm>

#include "engine/scene/scene_fields.h"
#include "puzzle/board/level/level_goal_info.h"
#include "puzzle/board/project.h"
#include "puzzle/features/mechanics/carpet.h"
#include "puzzle/ui/hud/target_counter.h"

namespace ember {

void CarpetGoal::Describe(Fields& fields) {
  ALevelGoal::Describe(fields);
  fields("Counter", Counter);
}

void CarpetGoal::Initialize() {
  ALevelGoal::Initialize();
  // Removing first keeps a repeated `Initialize` from subscribing twice, which would count each
  // spread double.
  Project::OnCarpetAdded->Remove(this, &CarpetGoal::ChangeCount);
  Project::OnCarpetAdded->Add(this, &CarpetGoal::ChangeCount);
}

void CarpetGoal::OnKill() {
  Project::OnCarpetAdded->Remove(this, &CarpetGoal::ChangeCount);
  _counter = nullptr;
  _currentCount = _totalCount = 0;
  Scored = false;
  ALevelGoal::OnKill();
}

void CarpetGoal::SetInfo(LevelGoalInfo& info, SessionInfo* /*session*/, const LevelDesign* /*design*/) {
  // A negative count becomes 0, which `IsComplete` takes as met from the start.
  _currentCount = _totalCount = std::max(0, info[kCountParameter].Int());
}

void CarpetGoal::ChangeCount(int delta) {
  Scored = true;
  // One spread may lay more than is left: with 2 to go and a delta of 3 the count stops at 0, the
  // value `IsComplete` tests for.
  _currentCount = std::max(0, _currentCount - delta);
  Control(false);
  if (TargetCounter* counter = _counter.Get()) {
    counter->PlayBounceEffect();
    if (_currentCount == 0) counter->CompleteGoalParticlePlay();
  }
}

int CarpetGoal::EveluateSlot(const Slot& slot) const {
  // With the default rates a bare slot is worth 100 and a carpeted one 0; either gains 20 when one
  // cell is left.
  return (Carpet::HasCarpet(slot) ? 0 : _targetRate) + (_currentCount == 1 ? _completionRate : 0);
}

bool CarpetGoal::CanCollectIt(const ASlotContent& content) const {
  return dynamic_cast<const Carpet*>(&content) != nullptr;
}

std::vector<TargetCounter*> CarpetGoal::CreateCounters() {
  if (!Counter) return {};
  TargetCounter& counter = Counter.Instantiate();
  counter.SetGoal(*this);
  _counter = counter;
  return {&counter};
}

void CarpetGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const {
  properties.push_back(CreateGoalPropInfo(GetNode().name, _totalCount, _currentCount));
}

void CarpetGoal::ShowValue(TargetCounter* targetCounter, bool /*fakeShow*/, bool /*doubleValue*/) {
  if (!targetCounter) return;
  const bool completed = IsComplete();
  targetCounter->SetCompleted(completed);
  targetCounter->ShowValue(_currentCount, _totalCount, completed);
}

}  // namespace ember
