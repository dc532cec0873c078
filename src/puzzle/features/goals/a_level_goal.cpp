/*
 * Supplies what goals have in common: rating contents for targeting and passing progress on to
 * subscribed counters. `Control` collects the living counters and calls the derived goal's
 * `ShowValue` for each, so a derived goal calls it after its count changes.
 */
#include "puzzle/features/goals/a_level_goal.h"

#include <algorithm>

#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/ui/hud/target_counter.h"

namespace ember {

void ALevelGoal::Describe(Fields& fields) {
  ALiveContent::Describe(fields);
  fields("_targetRate", _targetRate);
  fields("_completionRate", _completionRate);
}

void ALevelGoal::Initialize() {
  ALiveContent::Initialize();
  Sound = GetNode().Get<ContentSound>();
  if (Sound && RunTimeData) Sound->Inject(RunTimeData.Get());
}

int ALevelGoal::EvaluateContent(const ASlotContent& content) const {
  if (!CanCollectIt(content) || IsComplete()) return 0;
  // With the default rates a collectable content is worth 100, or 120 if it would complete the
  // goal.
  return _targetRate + (CanCompleteNow(content) ? _completionRate : 0);
}

void ALevelGoal::SubsribeToUpdate(TargetCounter& counter) { _counters.emplace_back(counter); }

void ALevelGoal::UnSubscribe(TargetCounter& counter) {
  const auto found = std::ranges::find_if(_counters, [&](const Ref<TargetCounter>& held) { return held == &counter; });
  // Removes one entry only, so a counter subscribed twice stays subscribed once.
  if (found != _counters.end()) _counters.erase(found);
}

void ALevelGoal::Control(bool doubleValue) {
  for (TargetCounter* counter : Counters()) ShowValue(counter, false, doubleValue);
}

std::vector<TargetCounter*> ALevelGoal::Counters() const {
  std::vector<TargetCounter*> alive;
  for (const Ref<TargetCounter>& counter : _counters) {
    if (TargetCounter* target = counter.Get()) alive.push_back(target);
  }
  return alive;
}

}  // namespace ember
