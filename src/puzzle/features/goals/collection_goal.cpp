/*
 * Counts destroyed contents of one kind down to zero. The number comes from SetInfo, or from the
 * finished board when every target is wanted. A destroy event then takes one off at once through
 * Collect, or launches a flight whose arrival takes it off in ItemArrivedHandler. While the icon
 * flies, its target is still in _count and also in _inAir, so number goals subtract one from the
 * other to learn what is really open. Initialize has to run before targets are destroyed, and
 * OnKill undoes it and clears the progress before the goal is reused.
 */
#include "puzzle/features/goals/collection_goal.h"

#include <algorithm>
#include <optional>

#include "engine/scene/scene_fields.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/level_goal_info.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/ui/effects/collection_effect.h"
#include "puzzle/ui/hud/target_counter.h"

namespace ember {
namespace {

/// Rows between the bottom of a deep level's window and the target it moves to.
constexpr int kRowsBelowNextTarget = 2;

}  // namespace

void CollectionGoal::Describe(Fields& fields) {
  ALevelGoal::Describe(fields);
  fields("counter", counter);
  fields("collectionEffect", collectionEffect);
  fields("target", target);
  fields("toDestroyAllTargets", toDestroyAllTargets);
}

void CollectionGoal::Initialize() {
  ALevelGoal::Initialize();
  // Each hand-out subscribes afresh, so a goal idle in the pool counts nothing of another level.
  UnsubscribeDestroy();
  SubscribeOnDestroy();
  // Removing first leaves a single subscription when Initialize runs twice without OnKill between.
  Project::LevelCreated->Remove(this, &CollectionGoal::OnLevelCreated);
  Project::LevelCreated->Add(this, &CollectionGoal::OnLevelCreated);
}

void CollectionGoal::OnKill() {
  Project::LevelCreated->Remove(this, &CollectionGoal::OnLevelCreated);
  UnsubscribeDestroy();
  _inAir.clear();
  _counter = nullptr;
  _count = 0;
  _staticCount = 0;
  Scored = false;
  ALevelGoal::OnKill();
}

void CollectionGoal::SubscribeOnDestroy() {
  Project::OnSlotContentPrepareToDestroy->Add(this, &CollectionGoal::OnTargetDestroyHandler);
}

void CollectionGoal::UnsubscribeDestroy() {
  Project::OnSlotContentPrepareToDestroy->Remove(this, &CollectionGoal::OnTargetDestroyHandler);
}

// A number goal takes the record's figure as both what is left and the total. A destroy-all goal
// ignores that figure and, given a design, counts matching contents by template name, so cells
// holding crate and stone, crate, and nothing give 2 for crate.
void CollectionGoal::SetInfo(LevelGoalInfo& info, SessionInfo* /*session*/, const LevelDesign* design) {
  if (!toDestroyAllTargets) {
    _count = _staticCount = info[targetCount_parameter].Int();
    return;
  }
  // The session passes no record: the board counts its targets once it is built.
  if (!design || !target) return;
  const std::string& name = target.Root().name;
  int authored = 0;
  for (const SlotSettings& cell : design->slots) {
    authored += static_cast<int>(
        std::ranges::count_if(cell.Content, [&name](const SlotContent& content) { return content.name == name; }));
  }
  _count = _staticCount = authored;
}

void CollectionGoal::OnLevelCreated(SessionInfo& /*current*/) {
  // Replaces whatever SetInfo left with the real board's number; a number goal keeps its record's
  // figure.
  if (toDestroyAllTargets) _count = _staticCount = TargetsLeft();
}

// The 0 returned without a board looks the same as a cleared board, so a caller that decides
// completion has to test for the board itself, as IsComplete does.
int CollectionGoal::TargetsLeft() const {
  const ember::RuntimeContentManager* contents = RuntimeContentManager();
  if (!contents || !target) return 0;
  return contents->Count<ASlotContent>([](const ASlotContent& content) { return !content.IsDestroying(); },
                                       &target.Root());
}

// The total is left alone. A caller that also raises _staticCount does so first, as DoughGoal
// does, so that the refresh shows both new figures.
void CollectionGoal::SetCount(int value) {
  _count = value;
  Control(false);
}

bool CollectionGoal::CanCollectIt(const ASlotContent& content) const {
  return target && content.EqualContent(&*target);
}

void CollectionGoal::OnTargetDestroyHandler(ASlotContent& content) {
  // Only a number goal turns surplus targets away. A destroy-all goal asks the board, which may
  // already read empty if this last target is marked as being destroyed, and leaving here would
  // then lose its count.
  if (!toDestroyAllTargets && IsComplete()) return;
  if (!CanCollectIt(content)) return;
  if (collectionEffect) {
    // When no flight can be made, control falls through to Collect, so the target is counted
    // either way.
    if (CollectionEffect* effect = LaunchFlight(collectionEffect, content.GetNode().Position())) {
      effect->SetItem(&content, ItemColor::Unknown);
      effect->Play();
      return;
    }
  }
  Collect();
}

void CollectionGoal::Collect() {
  // On a destroy-all goal this can pass below zero if targets were added after the level was
  // built, which is why the end is tested as below 1 and not as equal to 0.
  _count -= 1;
  if (_count < 1) {
    if (TargetCounter* shown = Counter()) shown->CompleteGoalParticlePlay();
  }
  Scored = true;
  Control(false);
}

// The flight is listed and its arrival callback set before the caller plays it, so even an
// immediate arrival finds both in place. Without a counter or its target node the flight is still
// counted, only not aimed.
CollectionEffect* CollectionGoal::LaunchFlight(const TemplateRef<>& effect, Vec3 from) {
  auto* flight = CollectionEffect::EmitOnBoard(*this, effect, from);
  if (!flight) return nullptr;
  if (TargetCounter* shown = Counter(); shown && shown->NodeTarget) flight->SetTarget(*shown->NodeTarget);
  _inAir.emplace_back(flight);
  Ref<CollectionGoal> goal(this);
  Ref<StrikeEffect> reached(flight);
  // Goal or effect may be gone by the time of arrival; then nothing is counted.
  flight->onReach = [goal, reached] {
    if (goal && reached) goal->ItemArrivedHandler(*reached);
  };
  return flight;
}

void CollectionGoal::Landed(const StrikeEffect& reached) {
  // Dead entries are swept out along with the one that landed. The count is not touched here; the
  // caller lowers it.
  std::erase_if(_inAir, [&reached](const Ref<StrikeEffect>& flying) { return !flying || flying == &reached; });
  Scored = true;
}

void CollectionGoal::ItemArrivedHandler(StrikeEffect& reached) {
  // Flight list and count both drop before Control runs, so what is open stays the same across a
  // landing: 5 left with 2 flying is 3 open, and 4 left with 1 flying is 3 again.
  Landed(reached);
  _count -= 1;
  Control(false);
  if (TargetCounter* shown = Counter()) {
    shown->PlayBounceEffect();
    if (_count < 1) shown->CompleteGoalParticlePlay();
  }
}

int CollectionGoal::InAir() const {
  return static_cast<int>(std::ranges::count_if(_inAir, [](const Ref<StrikeEffect>& flying) { return bool(flying); }));
}

TargetCounter* CollectionGoal::Counter() const { return _counter.Get(); }

// A destroy-all goal follows the board alone, so a target that appears later opens it again. A
// number goal with 3 left and 3 flying has 3 - 3 = 0 open and is complete before any icon lands.
bool CollectionGoal::IsComplete() const {
  if (toDestroyAllTargets) return RuntimeContentManager() && TargetsLeft() == 0;
  return _count < 1 || EffectsInAirEnoughForGoal();
}

// True when exactly one more is needed beyond those flying, as with 4 left and 3 in the air. The
// content is not examined, so its kind has to be checked elsewhere.
bool CollectionGoal::CanCompleteNow(const ASlotContent& /*content*/) const { return _count - InAir() == 1; }

std::vector<TargetCounter*> CollectionGoal::CreateCounters() {
  if (!counter) return {};
  TargetCounter& made = counter.Instantiate();
  made.SetGoal(*this);
  // Flights aim at the counter made last; another call replaces the earlier one here.
  _counter = &made;
  return {&made};
}

void CollectionGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
  if (!targetCounter) return;
  // On a destroy-all goal the open figure drops as soon as a target starts to be destroyed,
  // without waiting for its icon to land. The doubled form shows progress instead of the
  // remainder: 20 in total with 14 left reads 6 of 20.
  const int open = toDestroyAllTargets ? TargetsLeft() : _count;
  const int total = _staticCount;
  if (fakeShow) {
    targetCounter->SetCompleted(false);
    targetCounter->ShowValue(_count, total);
  } else if (open < 1) {
    targetCounter->SetCompleted(true);
    if (doubleValue) {
      targetCounter->ShowDoubleValue(total, total, true);
    } else {
      targetCounter->ShowValue(open, total, true);
    }
  } else {
    targetCounter->SetCompleted(false);
    if (doubleValue) {
      targetCounter->ShowDoubleValue(total - _count, total, false);
    } else {
      targetCounter->ShowValue(open, total, false);
    }
  }
}

void CollectionGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const {
  properties.push_back(CreateGoalPropInfo(GetNode().name, _staticCount, _count));
}

// Returns how far the window index has to move, 0 meaning it stays. With no target in play, the
// one with the largest y decides: y 7 and DeepIndex 12 give 7 - 12 - 2 = -7, which brings the
// index to 5, two less than the target's row.
int CollectionGoal::ChangeDeepIndex() {
  const ember::RuntimeContentManager* contents = RuntimeContentManager();
  const SessionInfo* session = Current();
  if (!contents || !session || !target) return 0;
  const std::vector<ASlotContent*> targets = contents->GetAll<ASlotContent>({}, &target.Root());
  // In play: in a cell of the board that the window of the level shows.
  const auto inPlay = [session](const ASlotContent* content) {
    const Slot* cell = content->GetSlot();
    return content->IsActiveContent() && cell && session->ActiveArea.Contains(cell->Position);
  };
  // A single active target inside the window is enough to hold it in place.
  if (std::ranges::any_of(targets, inPlay)) return 0;
  std::optional<int> highest;
  for (const ASlotContent* content : targets) {
    const Slot* cell = content->GetSlot();
    // A target that is in no cell at the moment is placed by its last known position, and skipped
    // if it has none.
    const std::optional<Vec2i> position = cell ? std::optional<Vec2i>(cell->Position) : content->LastSlotPosition;
    if (position && (!highest || position->y > *highest)) highest = position->y;
  }
  if (!highest) return 0;
  return *highest - session->DeepIndex - kRowsBelowNextTarget;
}

}  // namespace ember
