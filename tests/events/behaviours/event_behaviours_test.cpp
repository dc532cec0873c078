/*
 * Starts a town on a small JSON calendar and checks how events gain and lose their button,
 * countdown, indicator and popup. The base fixture loads the calendar and the popup template but
 * does not start, so that derived fixtures can pick a calendar first and call Start last. The
 * tests then call Success, TimerOver, TimerUpdate or Execute directly on a behaviour. They compare
 * two records of one event: the components on its player data entity and the saved state that
 * State(id) returns. The factory test stands apart and needs no town.
 */
#include "ecs/contexts/game_ui_context.h"
#include "engine/widgets/ui_text.h"
#include "events/behaviours/base_buy_offer_behaviour.h"
#include "events/behaviours/base_event_behaviour.h"
#include "events/behaviours/cooldown_buy_offer_behaviour.h"
#include "events/behaviours/cooldown_event_behaviour.h"
#include "events/behaviours/levels_passing_event_behaviour.h"
#include "events/behaviours/money_box_event_behaviour.h"
#include "events/behaviours/win_series_event_behaviour.h"
#include "events/buttons/event_popup_button.h"
#include "events/buttons/events_indicator_panel.h"
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"
#include "events/popups/event_popup_base.h"
#include "events/systems/events_town.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

// The entries differ in what the tests turn on. "notice" has no sleep_in_hours, so one success
// ends it for good. "fair", "parade" and "once" sleep 24 hours and differ in max_shows: 2, 0 and
// 1, where 0 sets no limit. "hidden" names a popup that has no template, and "sale" is the one
// offer, which decides the side its button is on.
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "notice", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "event_class_name": "BaseEventBehaviour", "popup_prefab_name": "PlainPopup",
   "button_prefab_name": "EventButton", "indicator_prefab_name": "EventButton"},
  {"id": "fair", "type": "Competition", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "event_class_name": "CooldownEventBehaviour", "popup_prefab_name": "PlainPopup",
   "button_prefab_name": "EventButton", "sleep_in_hours": 24, "max_shows": 2},
  {"id": "parade", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "event_class_name": "CooldownEventBehaviour", "popup_prefab_name": "PlainPopup",
   "button_prefab_name": "EventButton", "sleep_in_hours": 24, "max_shows": 0},
  {"id": "once", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "event_class_name": "CooldownEventBehaviour", "popup_prefab_name": "PlainPopup",
   "button_prefab_name": "EventButton", "sleep_in_hours": 24, "max_shows": 1},
  {"id": "hidden", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "event_class_name": "BaseEventBehaviour", "popup_prefab_name": "NoSuchPopup",
   "button_prefab_name": "EventButton"},
  {"id": "sale", "type": "Offer", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "event_class_name": "BaseBuyOfferBehaviour", "popup_prefab_name": "PlainPopup",
   "button_prefab_name": "EventButton"}]})";

constexpr const char* kPlainPopup = R"({"extends": "kit/popup", "active": false,
    "behaviours": {"EventPopupBase": {"timeLeftReference": "Frame/Ribbon/Title"}}})";

// The popup template is added in the constructor, before a derived fixture calls Start, because an
// event whose popup can't be found gets no button.
class EventBehaviours : public EventsTown {
 public:
  explicit EventBehaviours(const std::string& calendar = kCalendar) : EventsTown(calendar) {
    AddResource("templates/popups/PlainPopup.json", kPlainPopup);
  }

  static PlayerDataEntity& Event(std::string_view id) { return contexts().playerData.GetEventById(id); }
  // Needs a started town, since the behaviour pointer is dereferenced unchecked. The cast to a
  // reference throws std::bad_cast if the event's class does not derive from BaseEventBehaviour.
  static BaseEventBehaviour& Behaviour(std::string_view id) {
    return dynamic_cast<BaseEventBehaviour&>(*Event(id).eventBehaviour().value);
  }
  // The component is tested before it is read, and a component that holds a null button counts as
  // no button.
  static bool HasButton(std::string_view id) { return Event(id).hasEventButton() && Event(id).eventButton().value; }
  // The list of ticking events is static and shared by the behaviours, so it is searched by id and
  // not asked of one behaviour.
  static bool IsTicking(std::string_view id) {
    return std::ranges::find(*BaseEventBehaviour::_eventsWithStartedTimer, id) !=
           BaseEventBehaviour::_eventsWithStartedTimer->end();
  }
  // Saved states keep their times as seconds in a double while components keep a DateTime. This
  // brings the second form to the first, fractions included.
  static double SecondsSince1970(DateTime moment) { return (moment - DateTime::UnixEpoch()).TotalSeconds(); }
};

class StartedEventBehaviours : public EventBehaviours {
 public:
  StartedEventBehaviours() { Start(); }
};

// Compares the exact dynamic type. A dynamic_cast would also accept a subclass, and a factory that
// made a CooldownEventBehaviour for "BaseEventBehaviour" would go unnoticed.
template <class T>
bool IsA(const IEventBehaviour& behaviour) {
  return typeid(behaviour) == typeid(T);
}

TEST(EventBehaviourFactory, MakesTheClassThatTheEntryNamesAndNothingForAnyOtherName) {
  struct Case {
    const char* name;
    bool (*isOfClass)(const IEventBehaviour&);
    bool buyable;
  };
  for (const Case& c : {Case{"BaseEventBehaviour", &IsA<BaseEventBehaviour>, false},
                        Case{"BaseBuyOfferBehaviour", &IsA<BaseBuyOfferBehaviour>, true},
                        Case{"CooldownEventBehaviour", &IsA<CooldownEventBehaviour>, false},
                        Case{"CooldownBuyOfferBehaviour", &IsA<CooldownBuyOfferBehaviour>, true},
                        Case{"LevelsPassingEventBehaviour", &IsA<LevelsPassingEventBehaviour>, false},
                        Case{"WinSeriesEventBehaviour", &IsA<WinSeriesEventBehaviour>, false},
                        Case{"MoneyBoxEventBehaviour", &IsA<MoneyBoxEventBehaviour>, true}}) {
    CalendarBaseEventHandler entry;
    entry.event_class_name = c.name;
    const std::shared_ptr<IEventBehaviour> behaviour = EventsHelper::CreateEventBehaviour(entry);
    ASSERT_TRUE(behaviour) << c.name;
    EXPECT_TRUE(c.isOfClass(*behaviour)) << c.name;
    // The buying interface must be there for the offer classes and the money box and absent from
    // the others, so both directions are compared with the flag.
    EXPECT_EQ(dynamic_cast<IBuyOfferAbility*>(behaviour.get()) != nullptr, c.buyable) << c.name;
    // The first behaviour is still held here, so the second can't be given the same address after
    // a release, and unequal pointers do prove two objects.
    EXPECT_NE(EventsHelper::CreateEventBehaviour(entry), behaviour) << "a new one each time";
  }
  // The class name has to match in full: a small first letter, a namespace in front or the
  // interface's own name gives a null pointer and no fallback class.
  for (const char* name : {"", "levelsPassingEventBehaviour", "Data.Data.BaseEventBehaviour", "IEventBehaviour"}) {
    CalendarBaseEventHandler entry;
    entry.event_class_name = name;
    EXPECT_FALSE(EventsHelper::CreateEventBehaviour(entry)) << name;
  }
}

TEST_F(StartedEventBehaviours, AStartedEventShowsItsButtonAndCountdownAndIsSavedToItsExpiry) {
  PlayerDataEntity& notice = Event("notice");
  ASSERT_TRUE(HasButton("notice"));
  EXPECT_TRUE(notice.hasEventIsActive());
  EXPECT_TRUE(IsTicking("notice"));
  // Copied by value, so that it can still be compared after the restart below.
  const DateTime expiry = notice.eventHandler().value->expired;
  // The same expiry is kept twice, as a DateTime on the entity and as seconds in the saved state,
  // and both must agree.
  EXPECT_EQ(notice.eventTrackableData().etaTime, expiry);
  EXPECT_DOUBLE_EQ(State("notice").etaTime, SecondsSince1970(expiry));
  EXPECT_FALSE(notice.eventButton().value->timerLabel->text.empty());
  ASSERT_TRUE(notice.hasEventIndicator()) << "the town's indicator panel gathers the running events";
  EXPECT_TRUE(notice.eventIndicator().value->GetNode().Parent()->Get<EventsIndicatorPanel>())
      << "the indicator is the panel's to make";
  const Ref<TopPanel> panel = TopPanel::Of(contexts());
  for (const auto& [id, side] : {std::pair{"notice", panel->LeftPanel.Get()}, std::pair{"fair", panel->LeftPanel.Get()},
                                 std::pair{"sale", panel->RightPanel.Get()}}) {
    ASSERT_TRUE(HasButton(id)) << id;
    EXPECT_EQ(Event(id).eventButton().value->GetNode().Parent(), side)
        << id << ": only an offer's button is on the right";
  }

  EXPECT_FALSE(HasButton("hidden")) << "an event whose popup is unknown gets no button";
  EXPECT_FALSE(Event("hidden").hasEventIsActive());
  EXPECT_FALSE(IsTicking("hidden"));

  // An hour is far less than the time left until 2099, so the event must resume with the same end
  // and not be given a new one. The entity is looked up by id again from here on.
  RestartLater(kHour);
  EXPECT_TRUE(HasButton("notice")) << "a running event comes back with its button after a restart";
  EXPECT_TRUE(IsTicking("notice"));
  EXPECT_EQ(Event("notice").eventTrackableData().etaTime, expiry);
}

// Sets the end of the working period by hand and refreshes the countdown directly, with no frames
// in between.
TEST_F(StartedEventBehaviours, OnlyTheLastFiveMinutesPulseAndAWorkingPeriodsEndIsWhatTheCountdownShows) {
  EventPopupButton& button = *Event("notice").eventButton().value;
  MiniEventData& state = State("notice");
  // Taken from the event's own clock. The label shows whole seconds, so an offset between clocks
  // would show up as a wrong text.
  const double now = SecondsSince1970(EventsHelper::EventNow(state));
  // The pulse starts strictly below 300 seconds: 300 shows "5m 0s" and stays still, 299 shows "4m
  // 59s" and pulses. From hours upwards the seconds are dropped, so 10800 reads "3h 0m".
  for (const auto& [left, shown, pulses] : std::vector<std::tuple<double, std::string, bool>>{
           {3 * kHour, "3h 0m", false}, {300, "5m 0s", false}, {299, "4m 59s", true}}) {
    // The event itself runs until 2099, so a label of minutes can come only from etaWorkingTime
    // taking precedence over etaTime.
    state.etaWorkingTime = now + left;
    Behaviour("notice").TimerUpdate(Event("notice"));
    EXPECT_EQ(button.timerLabel->text, shown) << left;
    EXPECT_EQ(button.pulseAnimationApplied, pulses) << left;
  }
  EXPECT_FALSE(state.FinishedCompletely) << "a working period's end does not end the event";
}

TEST_F(StartedEventBehaviours, AnEndlessEventSucceedsForGoodAndTakesItsButtonIndicatorAndPopupAway) {
  ASSERT_TRUE(Event("notice").hasEventIndicator()) << "the town's indicator panel made it";
  GameUIEntity& popup = contexts().FindOrCreatePopup("PlainPopup");
  EventPopupButton& button = *Event("notice").eventButton().value;
  // The button is linked to the popup by hand, as no press has opened it here. The link is what
  // ties this popup to the event when it ends.
  button.popupReference = popup.instance().value->GetNode().Get<EventPopupBase>();
  popup.SetOpen(true);
  Wait(1);
  ASSERT_TRUE(popup.isOpen());

  // With no sleep_in_hours in the entry there is no later run to wait for, so this success sets
  // FinishedCompletely at once.
  Behaviour("notice").Success();
  Wait(1);
  EXPECT_TRUE(State("notice").FinishedCompletely);
  EXPECT_TRUE(State("notice").wasSuccesed);
  EXPECT_FALSE(Event("notice").hasEventButton());
  EXPECT_FALSE(Event("notice").hasEventIndicator());
  EXPECT_FALSE(Event("notice").hasEventIsActive());
  EXPECT_FALSE(IsTicking("notice"));
  EXPECT_FALSE(popup.isOpen()) << "the popup of an event that is over closes";
  // The button's own UI entity, named by the event id plus "_button", has to go as well as the
  // component that pointed to it.
  EXPECT_FALSE(contexts().gameUI.GetEntityWithName("notice_button"));

  RestartLater(kHour);
  EXPECT_FALSE(HasButton("notice")) << "it never comes back";
}

// Runs each event through up to three successes. "fair" sleeps after the first and finishes at the
// second, "once" finishes at the first, and "parade" still sleeps and returns after the third.
TEST_F(StartedEventBehaviours, ARepeatingEventSleepsOnItsOwnClockAndComesBackUntilItsLastShow) {
  // The device is three hours ahead of UTC, so that the two clocks differ.
  constexpr int kOffset = 3 * 3600;
  platform.clocks.SetUtcOffsetSeconds(kOffset);
  struct Case {
    const char* id;
    int successesToFinish;  // 0: never
  };
  for (const Case& c : {Case{"fair", 2}, Case{"parade", 0}, Case{"once", 1}}) {
    SCOPED_TRACE(c.id);
    for (int success = 1; success <= 3; ++success) {
      ASSERT_TRUE(HasButton(c.id)) << success;
      // Read before the success, because the sleep is counted from that moment. The tolerance of 2
      // seconds below covers the Wait that follows.
      const double now = SecondsSince1970(EventsHelper::EventNow(State(c.id)));
      Behaviour(c.id).Success();
      Wait(1);
      EXPECT_EQ(State(c.id).CurrentShows, success);
      EXPECT_FALSE(HasButton(c.id));
      const bool finished = success == c.successesToFinish;
      EXPECT_EQ(State(c.id).FinishedCompletely, finished) << success;
      // A finished event has no sleep to check and no next run, so the loop ends before those
      // steps.
      if (finished) break;
      EXPECT_TRUE(State(c.id).SleepCooldownNow) << success;
      EXPECT_NEAR(State(c.id).etaTime, now + 24 * kHour, 2) << "the sleep ends a day later on the event's clock";

      // The event is asleep and has no button now. Were this call counted, "fair" would reach its
      // limit of 2 shows and finish without its second run.
      Behaviour(c.id).Success();
      Wait(1);
      EXPECT_EQ(State(c.id).CurrentShows, success) << "a second press while it sleeps counts nothing";
      EXPECT_FALSE(State(c.id).FinishedCompletely) << "and does not end it for good";

      // Ten seconds past the day, so that the wake-up does not depend on the exact second. The
      // next pass then expects the button back.
      Skip(24 * kHour + 10);
      EXPECT_FALSE(State(c.id).SleepCooldownNow) << success;
    }
    if (c.successesToFinish != 0) {
      // Two full sleep lengths, long enough for a wrongly scheduled return to show.
      Skip(48 * kHour);
      EXPECT_FALSE(HasButton(c.id)) << "a finished event stays away";
    }
  }
  // Proves that the offset set above took effect: local time must be 10800 seconds ahead of UTC. A
  // sleep set by the wrong clock would therefore miss the 2 second tolerance by hours.
  const double fairNow = SecondsSince1970(EventsHelper::GetUTCTime());
  const double localNow = SecondsSince1970(DateTime::LocalNow());
  EXPECT_NEAR(localNow - fairNow, kOffset, 2);
}

TEST_F(StartedEventBehaviours, AnEventThatRunsOutIsSavedAsNotSucceeded) {
  // Both fields are first given values that running out must undo, since a success flag and
  // counter still at their defaults would pass without any reset.
  EventTrackableDataComponent& tracked = Event("notice").eventTrackableData();
  tracked.wasSuccesed = true;
  tracked.specialCounter = 7;
  Behaviour("notice").TimerOver();
  EXPECT_FALSE(Event("notice").eventTrackableData().wasSuccesed);
  EXPECT_FALSE(State("notice").wasSuccesed);
  EXPECT_EQ(State("notice").specialCounter, 0);
  // Running out clears the success and the counter but does not end the event for good, unlike a
  // success of this same event.
  EXPECT_FALSE(State("notice").FinishedCompletely);

  Event("notice").eventTrackableData().specialCounter = 5;
  // The counterpart to TimerOver: the counter set on the entity is carried over to the saved
  // state, the saved end becomes -1 in place of a moment, and the button goes.
  Behaviour("notice").LiveCompletedForEvent("notice");
  EXPECT_EQ(State("notice").specialCounter, 5) << "a completion keeps the counter";
  EXPECT_DOUBLE_EQ(State("notice").etaTime, -1);
  EXPECT_FALSE(HasButton("notice"));
}

constexpr const char* kDoomedCalendar = R"({"events_calendar": [
  {"id": "gone", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "event_class_name": "BaseEventBehaviour", "popup_prefab_name": "PlainPopup",
   "button_prefab_name": "EventButton", "destroy_forever": 1}]})";

// Uses its own calendar because destroy_forever would finish the event in a shared one.
class DoomedEvent : public EventBehaviours {
 public:
  DoomedEvent() : EventBehaviours(kDoomedCalendar) { Start(); }
};

TEST_F(DoomedEvent, IsFinishedAndNeverShowsAButton) {
  // The controller forbids it before the activation would run it; run as if a calendar had just let it in.
  State("gone").Forbidden = false;
  // With the event marked as started and no longer forbidden, the missing button has to come from
  // what Execute does with destroy_forever.
  Event("gone").eventTrackableData().isStarted = true;
  Behaviour("gone").Execute(Event("gone"));
  EXPECT_TRUE(State("gone").FinishedCompletely);
  EXPECT_FALSE(HasButton("gone"));
}

}  // namespace
}  // namespace ember
