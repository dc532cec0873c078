// The start conditions of a calendar entry, which the controller tests before it lets an event in.
#include <cmath>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/strings.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/calendar/mini_event_data.h"
#include "events/systems/events_controller_system.h"

namespace ember {
namespace {

constexpr const char* kLastShowedOfferIndexKey = "LastShowedOfferIndex";
constexpr const char* kLastEventCompletedKey = "last_event_completed";
constexpr const char* kRegistrationTimeKey = "RegistrationTimeSeconds";

/// Whole hours from a moment stored as seconds since 1970 to the device's local time now. A value that is missing or
/// unreadable counts as 1970.
int HoursSince(PlayerDataContext& player, const std::string& key) {
  // A text can parse to an infinity or to no number at all, and neither can be turned into a
  // moment, so both fall back to 0.
  const std::optional<double> stored = ParseNumber<double>(player.GetStringValue(key));
  const double seconds = stored && std::isfinite(*stored) ? *stored : 0;
  const DateTime moment = DateTime::UnixEpoch() + TimeSpan::FromSeconds(seconds);
  // The part of an hour is dropped toward zero: 5.9 hours count as 5, so a wait of 6 hours is not
  // over yet.
  return static_cast<int>(std::trunc((DateTime::LocalNow() - moment).TotalHours()));
}

// A bound of zero or less is switched off, and both bounds are inclusive: 10 and 20 let in the
// levels 10 to 20, while 10 and 0 let in every level from 10 up.
bool IsLevelAllowed(const ConditionsData& condition) {
  const int level = Contexts::Match3Level();
  return !(condition.min_level > 0 && level < condition.min_level) &&
         !(condition.max_level > 0 && level > condition.max_level);
}

bool IsPayerAllowed(const ConditionsData& condition) {
  const bool isPayer = PlayerDataContext::IsHavePurchasing();
  // Each flag shuts out the other group: above zero, `is_was_no_payer` keeps payers out and
  // `is_was_payer` keeps the rest out. With both above zero nobody passes.
  return isPayer ? condition.is_was_no_payer <= 0 : condition.is_was_payer <= 0;
}

bool IsOfferIndexAllowed(PlayerDataContext& player, const ConditionsData& condition) {
  // Without a stored index, or with a negative one in the condition, the test is left out.
  // Otherwise a stored 3 lets in 3 and 4 but not 2.
  if (!player.HasKey(kLastShowedOfferIndexKey) || condition.offerIndex < 0) return true;
  return condition.offerIndex >= player.GetIntValue(kLastShowedOfferIndexKey);
}

bool AreHoursAllowed(PlayerDataContext& player, const ConditionsData& condition) {
  // A player without the stored moment passes any ordinary wait, because the hours are then
  // counted from 1970.
  if (condition.hours_from_last_event_completed > 0 &&
      HoursSince(player, kLastEventCompletedKey) < condition.hours_from_last_event_completed)
    return false;
  return !(condition.hours_from_registration > 0 &&
           HoursSince(player, kRegistrationTimeKey) < condition.hours_from_registration);
}

/// The first of the events named that is not running is remembered, so that the controller looks again once it runs.
bool AreActiveEventsRunning(const MiniEventsListData* list, const ConditionsData& condition) {
  // The loop ends at the first event that is not running, so the ids after it are not noted in
  // this test. An empty list passes.
  for (const std::string& id : condition.active_events) {
    const std::shared_ptr<MiniEventData> state = list ? list->GetEvent(id) : nullptr;
    if (state && state->Started && !state->SleepCooldownNow) continue;
    // The list belongs to the controller class and not to one entry, so two entries that wait for
    // the same event leave its id there once.
    EventsControllerSystem::IdList& waiting = *EventsControllerSystem::noActiveEventsCondition;
    if (std::ranges::find(waiting, id) == waiting.end()) waiting.push_back(id);
    return false;
  }
  return true;
}

bool AreNoActiveEventsIdle(const MiniEventsListData* list, const ConditionsData& condition) {
  for (const std::string& id : condition.no_active_events) {
    const std::shared_ptr<MiniEventData> state = list ? list->GetEvent(id) : nullptr;
    // An event that the list does not know blocks nothing. `Forbidden` and `FinishedCompletely`
    // also clear the way here, whereas `AreActiveEventsRunning` does not look at them.
    if (state && state->Started && !state->SleepCooldownNow && !state->Forbidden && !state->FinishedCompletely)
      return false;
  }
  return true;
}

}  // namespace

bool EventsControllerSystem::CheckForCondition(const ConditionsData& condition) {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  const MiniEventsListData* list = player.hasMiniEventsListData() ? player.miniEventsListData().value.get() : nullptr;
  // `AreActiveEventsRunning` writes to the waiting list, so its place matters: an entry that fails
  // on level, payer, offer or hours stops before it and leaves no id behind.
  return IsLevelAllowed(condition) && IsPayerAllowed(condition) && IsOfferIndexAllowed(player, condition) &&
         AreHoursAllowed(player, condition) && AreActiveEventsRunning(list, condition) &&
         AreNoActiveEventsIdle(list, condition);
}

}  // namespace ember
