/*
 * Puts the player into one known condition and asks the controller system, row by row, whether a
 * set of start conditions holds. The town is entered first, so that one event of the calendar is
 * running and the other still waits for its date. Each row changes a single condition from its
 * default, so a failure points to that condition alone.
 */
#include "events/calendar/calendar_event_handler.h"
#include "events/systems/events_controller_system.h"
#include "events/systems/events_town.h"

namespace ember {
namespace {

// Only the start dates tell the two apart: one has begun, the other begins in 2090.
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "fair", "type": "Competition", "date_start": "1/1/2025", "date_expired": "31/12/2099"},
  {"id": "later", "type": "Competition", "date_start": "1/1/2090", "date_expired": "31/12/2099"}]})";

class StartConditions : public EventsTown {
 public:
  StartConditions() : EventsTown(kCalendar) { Start(); }
};

TEST_F(StartConditions, EachTestHoldsOrFailsForThisPlayer) {
  PlayerDataContext& player = contexts().playerData;
  Contexts::SetMatch3Level(12);
  player.SetIntValue("LastShowedOfferIndex", 3);
  const double now = (DateTime::LocalNow() - DateTime::UnixEpoch()).TotalSeconds();
  // Stored as text, in seconds since 1970 by the local clock. Registered five hours ago, the
  // player meets a demand for 5 hours but not for 6.
  player.SetStringValue("RegistrationTimeSeconds", fmt::format("{}", now - 5 * kHour));
  player.SetStringValue("last_event_completed", "garbage");

  // Level bounds are inclusive: at level 12 a minimum of 12 holds. The saved offer index is 3, so
  // 2 has passed.
  const struct {
    const char* name;
    ConditionsData condition;
    bool holds;
  } cases[] = {
      {"nothing asked", {}, true},
      {"level reached", {.min_level = 12}, true},
      {"level too low", {.min_level = 13}, false},
      {"no upper bound", {.max_level = 0}, true},
      {"level too high", {.max_level = 11}, false},
      {"payers only", {.is_was_payer = 1}, false},
      {"no payers", {.is_was_no_payer = 1}, true},
      {"offer index off", {.offerIndex = -1}, true},
      {"offer index past", {.offerIndex = 2}, false},
      {"offer index reached", {.offerIndex = 3}, true},
      {"registered long enough", {.hours_from_registration = 5}, true},
      {"registered too recently", {.hours_from_registration = 6}, false},
      {"an unreadable completion counts from 1970", {.hours_from_last_event_completed = 1000}, true},
      {"running event", {.active_events = {"fair"}}, true},
      {"event before its start", {.active_events = {"later"}}, false},
      {"unknown event needed", {.active_events = {"unknown"}}, false},
      {"running event excluded", {.no_active_events = {"fair"}}, false},
      {"unknown event excluded", {.no_active_events = {"unknown"}}, true},
  };
  for (const auto& [name, condition, holds] : cases) {
    EXPECT_EQ(EventsControllerSystem::CheckForCondition(condition), holds) << name;
  }
  // The list gathers ids that active_events asked for and found not running, in the order of the
  // rows.
  EXPECT_THAT(*EventsControllerSystem::noActiveEventsCondition, testing::ElementsAre("later", "unknown"));
}

}  // namespace
}  // namespace ember
