/*
 * Counts down candies as their flights land. ItemFlyToTarget brings each candy to
 * ItemSpawnHandler, which launches a flight through the collection goal, and the landing comes
 * back to ItemArrivedHandler, where _currentCount is lowered. Completion is judged by that count
 * less InAir(), so it can be reached while the number shown is still above zero.
 */
#include "puzzle/features/goals/magic_hat_goal.h"

#include "engine/scene/scene_fields.h"
#include "puzzle/board/level/level_goal_info.h"
#include "puzzle/board/project.h"
#include "puzzle/features/blockers/item_flying_to_goal.h"
#include "puzzle/features/blockers/magic_hat.h"
#include "puzzle/ui/effects/collection_effect.h"
#include "puzzle/ui/hud/target_counter.h"

namespace ember {

void MagicHatGoal::Initialize() {
  // Not the collection goal's: candies are counted as they land, never by what the board destroys.
  ALevelGoal::Initialize();  // NOLINT(bugprone-parent-virtual-call)
  Project::ItemFlyToTarget->Remove(this, &MagicHatGoal::ItemSpawnHandler);
  Project::ItemFlyToTarget->Add(this, &MagicHatGoal::ItemSpawnHandler);
}

void MagicHatGoal::OnKill() {
  Project::ItemFlyToTarget->Remove(this, &MagicHatGoal::ItemSpawnHandler);
  _totalCount = _currentCount = 0;
  CollectionGoal::OnKill();
}

void MagicHatGoal::SetInfo(LevelGoalInfo& info, SessionInfo* /*session*/, const LevelDesign* /*design*/) {
  _totalCount = _currentCount = info[targetCount_parameter].Int();
}

// With 3 candies wanted and 3 in flight, 3 - 3 is below 1 and the goal is met before any of them
// lands.
bool MagicHatGoal::IsComplete() const { return _currentCount < 1 || _currentCount - InAir() < 1; }

bool MagicHatGoal::CanCompleteNow(const ASlotContent& /*content*/) const { return _currentCount - InAir() == 1; }

// A hat is worth _targetRate, and _completionRate on top when a single further candy would be
// enough; once the goal is met it is worth 0.
int MagicHatGoal::EvaluateContent(const ASlotContent& content) const {
  if (!dynamic_cast<const MagicHat*>(&content) || IsComplete()) return 0;
  return _targetRate + (CanCompleteNow(content) ? _completionRate : 0);
}

void MagicHatGoal::ItemSpawnHandler(ALiveContent& content) {
  if (!dynamic_cast<MagicCandy*>(&content) || IsComplete() || !_effect) return;
  // Nothing is counted at launch; the candy only takes part in InAir() until it arrives.
  if (CollectionEffect* flight = LaunchFlight(_effect, content.GetNode().Position())) {
    flight->SetCopy(content);
    flight->Play();
  }
}

void MagicHatGoal::ItemArrivedHandler(StrikeEffect& reached) {
  Landed(reached);
  _currentCount -= 1;
  // Control runs after the count has been lowered, so that it sees the new number.
  Control(false);
  TargetCounter* shown = Counter();
  if (shown) shown->PlayBounceEffect();
  // This waits for the last landing and so can come later than the moment IsComplete turns true.
  if (_currentCount < 1) {
    Project::GoalCompleted->Raise(*this);
    if (shown) shown->CompleteGoalParticlePlay();
  }
}

std::vector<TargetCounter*> MagicHatGoal::CreateCounters() {
  if (!counterLink) return {};
  TargetCounter& made = counterLink.Instantiate();
  made.SetGoal(*this);
  _counter = &made;
  return {&made};
}

void MagicHatGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
  if (!targetCounter) return;
  if (fakeShow) {
    targetCounter->SetCompleted(false);
    targetCounter->ShowValue(_currentCount, _totalCount);
    return;
  }
  const bool complete = IsComplete();
  targetCounter->SetCompleted(complete);
  if (doubleValue) {
    // A goal met by candies still in flight shows the full total: with 10 in all and 2 flying as
    // the last, it reads 10 of 10 and not 8.
    targetCounter->ShowDoubleValue(complete ? _totalCount : _totalCount - _currentCount, _totalCount, complete);
  } else {
    targetCounter->ShowValue(_currentCount, _totalCount, complete);
  }
}

void MagicHatGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const {
  properties.push_back(CreateGoalPropInfo(GetNode().name, _totalCount, _currentCount));
}

void MagicHatGoal::Describe(Fields& fields) {
  CollectionGoal::Describe(fields);
  fields("counterLink", counterLink);
  fields("_effect", _effect);
}

}  // namespace ember
