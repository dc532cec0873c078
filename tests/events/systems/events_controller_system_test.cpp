/*
 * Drives the running town through days of game time and checks how the events of one small
 * calendar start, work, sleep, finish and get forbidden. The fixture hands the calendar to
 * EventsTown and enters the town, so each test begins with events that have already been
 * evaluated. A test then moves the clocks, with or without a restart, and reads two things: the
 * saved state by event id, and the calls that the recording behaviour has collected. Take() hands
 * over those calls and empties the list, so its place in a test decides which span of time is
 * judged.
 */
#include "events/systems/events_controller_system.h"

#include "events/events_helper.h"
#include "events/systems/events_town.h"
#include "foundation/content/content_updater.h"

namespace ember {
namespace {

// Dates are day first, and the expiry day counts whole: 3/6/2025 runs out at the midnight that
// begins 4 June. The cooldown is the length of a working period, the sleep is the pause after it.
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "series", "type": "WinSeries", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "conditions": {"min_level": 10}},
  {"id": "weekly", "type": "Offer", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "cooldown_in_hours": 24, "sleep_in_hours": 48, "max_shows": 3},
  {"id": "later", "type": "LevelsPassing", "date_start": "1/1/2090", "date_expired": "31/12/2099"},
  {"id": "ending", "type": "Competition", "date_start": "1/1/2025", "date_expired": "3/6/2025",
   "cooldown_in_hours": 72},
  {"id": "gone", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "destroy_forever": 1}]})";

class EventLifeCycle : public EventsTown {
 public:
  EventLifeCycle() : EventsTown(kCalendar) { Start(); }
};

TEST_F(EventLifeCycle, AnEventWaitsForTheLevelItNeedsAndACalendarOfThisRun) {
  // Entering the town has already brought the calendar. With the level set to the required 10
  // below, the cleared flag is the one thing that holds the event back.
  ASSERT_TRUE(*ContentUpdater::CalendarHasUpdated);
  *ContentUpdater::CalendarHasUpdated = false;
  Contexts::SetMatch3Level(10);
  Tick(2);
  EXPECT_FALSE(State("series").Started) << "no calendar was downloaded in this run";
  *ContentUpdater::CalendarHasUpdated = true;
  // The lower bound is inclusive: 9 fails and 10 starts the event. Going upwards checks the
  // unstarted state before anything can start it.
  for (const int level : {9, 10}) {
    Contexts::SetMatch3Level(level);
    Tick(2);
    EXPECT_EQ(State("series").Started, level >= 10) << level;
    EXPECT_EQ(behaviours["series"]->offerId, level >= 10 ? "series" : "") << level;
  }
  EXPECT_THAT(*EventsControllerSystem::startedEvents, testing::Contains("series"));
}

TEST_F(EventLifeCycle, AnOfferRunsItsThreePeriodsAcrossRestartsAndNoFourth) {
  FakeEventBehaviour& weekly = *behaviours["weekly"];
  ASSERT_TRUE(State("weekly").Started);
  const double firstEnd = State("weekly").etaWorkingTime;
  EXPECT_GT(firstEnd, 0);

  RestartLater(10 * kHour);
  // Compared exactly, because the end is read back from the save and not computed again from the
  // new start time.
  EXPECT_EQ(State("weekly").etaWorkingTime, firstEnd) << "a restart keeps the working period's end";
  // 10 + 14 hours reach the end of the 24-hour period, and the short wait inside Skip carries the
  // clock past it.
  Skip(14 * kHour);
  EXPECT_EQ(State("weekly").CurrentShows, 1);
  EXPECT_TRUE(State("weekly").SleepCooldownNow);
  EXPECT_THAT(weekly.Take(), testing::IsSupersetOf({"DoSleep", "LiveCompleted weekly"}));

  for (int period = 2; period <= 3; ++period) {
    // 47 of the 48 hours of sleep leave the event asleep; the next 1.5 hours take it past the end.
    RestartLater(47 * kHour);
    EXPECT_TRUE(State("weekly").SleepCooldownNow) << period;
    Skip(1.5 * kHour);
    EXPECT_FALSE(State("weekly").SleepCooldownNow) << period;
    EXPECT_THAT(weekly.Take(), testing::Contains("DoContinueAfterSleep")) << period;
    Skip(24 * kHour);
    // The count rises when a period ends, not when it begins, so the second period is counted here
    // as 2 and the third reaches max_shows.
    EXPECT_EQ(State("weekly").CurrentShows, period);
  }
  EXPECT_TRUE(State("weekly").FinishedCompletely);
  EXPECT_FALSE(State("weekly").SleepCooldownNow);
  weekly.Take();
  // Twice 72 hours is three times the sleep, once with the game running and once across a restart,
  // so a fourth period would have had time to begin.
  Skip(72 * kHour);
  RestartLater(72 * kHour);
  EXPECT_EQ(State("weekly").CurrentShows, 3);
  EXPECT_THAT(weekly.Take(), testing::Not(testing::Contains("DoContinueAfterSleep")));
}

TEST_F(EventLifeCycle, AnEventBeforeItsStartWaitsAndOneToBeDestroyedIsForbiddenAtOnce) {
  EXPECT_FALSE(State("later").Started);
  EXPECT_THAT(*EventsControllerSystem::waitingEvents, testing::Contains("later"));
  EXPECT_TRUE(State("gone").Forbidden);
  EXPECT_THAT(behaviours["gone"]->Take(), testing::IsSupersetOf({"TimerOver", "LiveCompleted gone"}));
}

TEST_F(EventLifeCycle, AWorkingPeriodEndsAtTheExpiryAndIsNotCountedThen) {
  // The game clock starts on 2 June 2025 at noon, a day and a half before the expiry.
  EXPECT_TRUE(State("ending").Started);
  // 72 hours from noon on 2 June would end at noon on 5 June, after the expiry.
  EXPECT_LT(State("ending").etaWorkingTime, 0) << "a period past the expiry is not saved";
  Skip(36 * kHour);
  EXPECT_TRUE(State("ending").Forbidden);
  EXPECT_EQ(State("ending").CurrentShows, 0);
  EXPECT_THAT(behaviours["ending"]->calls, testing::Contains("TimerOver"));
}

TEST_F(EventLifeCycle, ABehaviourThatHoldsItsEventBackPutsItToSleepUntilItLetsGo) {
  FakeEventBehaviour& weekly = *behaviours["weekly"];
  weekly.conditionsHold = false;
  Skip(1);
  EXPECT_TRUE(State("weekly").SleepCooldownNow);
  // This sleep has no end time, unlike the 48 hours after a finished period: the behaviour's own
  // answer ends it.
  EXPECT_EQ(State("weekly").etaTime, 0);
  EXPECT_EQ(State("weekly").etaWorkingTime, -1);
  const int ticks = weekly.ticks;
  // Three seconds hold at least two of the one-second checks, wherever in a second the wait
  // begins.
  Wait(3);
  EXPECT_GE(weekly.ticks, ticks + 2) << "it is asked every second";

  weekly.Take();
  weekly.conditionsHold = true;
  Wait(2);
  EXPECT_FALSE(State("weekly").SleepCooldownNow);
  EXPECT_THAT(weekly.Take(), testing::Contains("DoContinueAfterSleep"));
  EXPECT_GT(State("weekly").etaWorkingTime, 0) << "a new working period has begun";
}

}  // namespace
}  // namespace ember
