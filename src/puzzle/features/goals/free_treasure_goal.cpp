/*
 * Keeps no tally of its own: how many treasures are left is asked of the board's shared treasure
 * state each time. SetInfo first takes a total from the level's records, so that a counter has a
 * number to show early, and OnLevelCreated replaces it with the live one. After that a freed
 * treasure only sets Scored, while each destroyed content calls Control. StopListening takes back
 * all three subscriptions and is shared by set-up, kill and destruction.
 */
#include "puzzle/features/goals/free_treasure_goal.h"

#include <algorithm>

#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/level_extension.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/mechanics/treasure_extension.h"
#include "puzzle/ui/hud/target_counter.h"

namespace ember {

void FreeTreasureGoal::Describe(Fields& fields) {
  ALevelGoal::Describe(fields);
  fields("Counter", Counter);
}

void FreeTreasureGoal::Initialize() {
  ALevelGoal::Initialize();
  // Dropping the old subscriptions first lets Initialize run again without leaving a handler
  // registered twice.
  StopListening();
  Project::OnSlotContentDestroyed->Add(this, &FreeTreasureGoal::OnContentDestroyed);
  Project::LevelCreated->Add(this, &FreeTreasureGoal::OnLevelCreated);
}

void FreeTreasureGoal::SetInfo(LevelGoalInfo& /*info*/, SessionInfo* session, const LevelDesign* design) {
  // The session hands over no record; its working copy has the same treasures, which the goal popup shows before
  // the board is done.
  if (!design && session) design = &session->Design();
  if (design) _goalInfoCount = _totalCount = CountGoalInfo(design->extensions);
}

// The first record whose prefab carries a TreasureExtension decides alone: if it has no treasure
// parameter the answer is 0, and later records are not looked at.
int FreeTreasureGoal::CountGoalInfo(const std::vector<LevelExtensionInfo>& extensions) {
  for (const LevelExtensionInfo& info : extensions) {
    if (!info.prefab || !info.prefab.Root().Get<TreasureExtension>()) continue;
    const LevelParameter* record = level_parameters::Find(info.levelParameters, TreasureExtension::TreasureKey);
    if (!record) return 0;
    return static_cast<int>(TreasureDescription::Read(record->Text, "a treasure goal").Treasures.size());
  }
  return 0;
}

void FreeTreasureGoal::OnLevelCreated(SessionInfo& /*session*/) {
  // The goal needs this event once per Initialize, so it stops listening as soon as it is called.
  Project::LevelCreated->Remove(this, &FreeTreasureGoal::OnLevelCreated);
  for (const Ref<ALevelExtension>& extension : FieldAssistant().Extensions) {
    const auto* treasures = extension.As<TreasureExtension>();
    if (!treasures || !treasures->TreasureState()) continue;
    _treasureState = treasures->TreasureState();
    break;
  }
  if (!_treasureState) return;
  // The live number overrides the one from the records and stays as the total, while
  // TreasureLeft() goes on falling.
  _goalInfoCount = _totalCount = _treasureState->TreasureLeft();
  _treasureState->TreasureFreed.Add(this, &FreeTreasureGoal::OnTreasureFreed);
  ForceUpdateCounters(false);
}

void FreeTreasureGoal::OnTreasureFreed(const TreasureItem& /*item*/) { Scored = true; }

void FreeTreasureGoal::OnContentDestroyed(ASlotContent& /*content*/) { Control(false); }

bool FreeTreasureGoal::IsComplete() const { return _treasureState && _treasureState->TreasureLeft() < 1; }

// True only for a content lying over the last treasure. With exactly one left, the front of Cache
// is taken to be that treasure, and the content's slot must be among its positions; a content
// without a slot never qualifies.
bool FreeTreasureGoal::CanCompleteNow(const ASlotContent& content) const {
  if (!_treasureState || _treasureState->TreasureLeft() != 1) return false;
  const Slot* slot = content.GetSlot();
  if (!slot) return false;
  const std::vector<Vec2i>& covered = _treasureState->Cache.front().Positions;
  return std::ranges::find(covered, slot->Position) != covered.end();
}

std::vector<TargetCounter*> FreeTreasureGoal::CreateCounters() {
  if (!Counter) return {};
  TargetCounter& counter = Counter.Instantiate();
  counter.SetGoal(*this);
  _counter = counter;
  return {&counter};
}

void FreeTreasureGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const {
  if (!_treasureState) return;
  properties.push_back(CreateGoalPropInfo(GetNode().name, _goalInfoCount, _treasureState->TreasureLeft()));
}

// Before the state is known only a fake show draws anything, with the full count. Afterwards, with
// 5 treasures in all and 2 left, the double form shows 3 of 5 and the plain form gets 2 and 5.
void FreeTreasureGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
  if (!targetCounter) return;
  if (!_treasureState) {
    if (!fakeShow) return;
    targetCounter->SetCompleted(false);
    targetCounter->ShowValue(_goalInfoCount, _totalCount);
    return;
  }
  const int left = _treasureState->TreasureLeft();
  if (left < 1) targetCounter->SetCompleted(true);
  if (doubleValue) {
    targetCounter->ShowDoubleValue(_goalInfoCount - left, _goalInfoCount, left < 1);
  } else {
    targetCounter->ShowValue(left, _totalCount);
  }
}

void FreeTreasureGoal::StopListening() {
  Project::OnSlotContentDestroyed->Remove(this, &FreeTreasureGoal::OnContentDestroyed);
  Project::LevelCreated->Remove(this, &FreeTreasureGoal::OnLevelCreated);
  if (_treasureState) _treasureState->TreasureFreed.RemoveAll(this);
}

void FreeTreasureGoal::OnKill() {
  // This must come before the reset, since the TreasureFreed subscription can only be reached
  // through _treasureState, which others may keep alive.
  StopListening();
  _treasureState.reset();
  _goalInfoCount = _totalCount = 0;
  Scored = false;
  ALevelGoal::OnKill();
}

void FreeTreasureGoal::OnDestroy() {
  StopListening();
  ALevelGoal::OnDestroy();
}

}  // namespace ember
