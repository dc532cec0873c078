/*
 * Checks when an event starts and when its popup opens by itself. Triggers are entities in the
 * player data: the system takes them up, starts the event and opens its popup if the moment
 * allows. Start and popup are separate results, so the tests look at both. Open popups and story
 * tasks are the two things that hold something back, and time is moved by hand to bring an event
 * to its start.
 */
#include "events/systems/events_condition_control_system.h"

#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/quests_context.h"
#include "events/popups/event_popup_base.h"
#include "events/systems/events_town.h"

namespace ember {
namespace {

// Dates are day first, so "tomorrow" begins on 3 June. "fair" and "tomorrow" start automatically,
// "quiet" only when a test triggers it. The last two share the popup "Offer".
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "fair", "type": "Offer", "date_start": "1/1/2025", "date_expired": "31/12/2099", "auto_start": 1,
   "popup_prefab_name": "FairPopup"},
  {"id": "quiet", "type": "Offer", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "popup_prefab_name": "Offer"},
  {"id": "tomorrow", "type": "Offer", "date_start": "3/6/2025", "date_expired": "31/12/2099", "auto_start": 1,
   "popup_prefab_name": "Offer"}]})";

class AutomaticShowing : public EventsTown {
 public:
  // Start is left to each test, so the templates are in place before any event can ask for its
  // popup.
  AutomaticShowing() : EventsTown(kCalendar) {
    for (const char* path : {"templates/popups/Offer.json", "templates/popups/Bonus.json"}) {
      AddResource(path, R"({"extends": "kit/popup", "active": false,
        "behaviours": {"StandardPopup": {"CloseButton": "Frame/Close"}}})");
    }
    AddResource("templates/popups/FairPopup.json", R"({"extends": "kit/popup", "active": false,
        "behaviours": {"EventPopupBase": {"timeLeftReference": "Frame/Ribbon/Title"}}})");
  }

  static bool IsOpen(std::string_view popup) { return contexts().IsPopupOpened(popup); }
  // Only requests the closing, so a test has to wait before it counts on the popup being gone.
  static void Close(std::string_view popup) { contexts().FindOrCreatePopup(popup).SetClose(true); }
  static QuestsEntity& Director() { return *contexts().quests.questDirectorEntity(); }

  /// As the controller starts an event.
  static void Trigger(std::string_view id) {
    contexts().playerData.CreateEntity().AddEventsTrigger(
        contexts().playerData.miniEventsListData().value->GetEvent(id));
  }
};

TEST_F(AutomaticShowing, AnEventsPopupOpensByItselfOnceAndOnlyAtAQuietMoment) {
  Start();
  Wait(2);
  EXPECT_TRUE(IsOpen("FairPopup"));
  EXPECT_EQ(contexts().GetPopup("FairPopup")->GetNode().Require<EventPopupBase>().eventName, "fair");
  EXPECT_TRUE(contexts().playerData.GetEventById("fair").eventAutoStarted().wasAutoStarted);
  Close("FairPopup");

  // The game clock starts at noon, the day before the second event.
  contexts().FindOrCreatePopup("Bonus").SetOpen(true);
  // From noon, 13 hours lead to one o'clock on 3 June, just past the start of "tomorrow".
  Skip(13 * kHour);
  Wait(5);
  // The open popup holds back only the showing: the event itself has already started.
  EXPECT_TRUE(contexts().playerData.GetEventById("tomorrow").eventTrackableData().isStarted);
  EXPECT_FALSE(IsOpen("Offer")) << "another popup is open";
  Close("Bonus");
  Wait(2);
  EXPECT_TRUE(IsOpen("Offer"));
  Close("Offer");
  Wait(7);

  // Puts the event back to not started so that the trigger can start it a second time. The mark
  // that it was shown automatically is left as it is, and that keeps the popup shut.
  contexts().playerData.GetEventById("fair").ReplaceEventTrackableData(DateTime::UnixEpoch(), false, false, 0, false);
  Trigger("fair");
  Wait(7);
  EXPECT_TRUE(contexts().playerData.GetEventById("fair").eventTrackableData().isStarted);
  EXPECT_FALSE(IsOpen("FairPopup")) << "once in a run";
  // The trigger must be used up even though no popup followed, or it would be handled again.
  EXPECT_EQ(contexts().playerData.Group(PlayerDataMatcher::EventsTrigger()).Count(), 0);
}

TEST_F(AutomaticShowing, APopupOpenedFromItsButtonBeforeNeverOpensByItself) {
  Start();
  // With this popup closed and time passed, an open popup cannot be the reason why "Offer" stays
  // shut later.
  Close("FairPopup");
  Wait(7);
  // The key is the event's id followed by "_was_showed". It is set before the clock moves, so it
  // is already there when the event starts.
  contexts().playerData.SetIntValue("tomorrow_was_showed", 1);
  Skip(13 * kHour);
  Wait(5);
  EXPECT_TRUE(contexts().playerData.GetEventById("tomorrow").eventTrackableData().isStarted);
  EXPECT_FALSE(IsOpen("Offer"));
}

TEST_F(AutomaticShowing, AStartedEventWaitsForTheStoryAndASecondTriggerIsDropped) {
  Start();
  Close("FairPopup");
  Wait(7);
  // A task that the story plays already, so that nothing else takes it up.
  QuestsEntity& task = contexts().quests.CreateEntity();
  Director().ReplaceActiveSubscription(Disposable());
  // The scheduled task is what makes the story busy. Both this list and the subscription are
  // undone below before the event may start.
  Director().ReplaceScheduledTasks({&task});
  FakeEventBehaviour& quiet = *behaviours["quiet"];
  // The counter is set to 3 so that the check after the start can tell whether starting preserves
  // it.
  contexts().playerData.GetEventById("quiet").ReplaceEventTrackableData(DateTime::UnixEpoch(), false, false, 3, false);
  Tick();
  // Discards the calls recorded so far, so that the final check sees only what the triggers
  // caused.
  quiet.Take();
  // Both triggers exist before the system runs again. Only one may lead to a start, which is why a
  // single "Execute" is expected at the end.
  Trigger("quiet");
  Trigger("quiet");
  Wait(3);
  EXPECT_FALSE(contexts().playerData.GetEventById("quiet").eventTrackableData().isStarted);

  Director().ReplaceScheduledTasks({});
  Director().RemoveActiveSubscription();
  Wait(2);
  const EventTrackableDataComponent& tracked = contexts().playerData.GetEventById("quiet").eventTrackableData();
  EXPECT_TRUE(tracked.isStarted);
  EXPECT_EQ(tracked.specialCounter, 3);
  EXPECT_THAT(quiet.Take(), testing::ElementsAre("Execute"));
}

}  // namespace
}  // namespace ember
