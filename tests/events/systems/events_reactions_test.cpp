/*
 * Runs the activation, reaction and saving systems by hand, without a town, and checks what
 * running and idle events hear and what gets saved. The fixture makes a saved state, an entity and
 * a recording behaviour for each of two events, and Run() executes the three systems once. Tests
 * change the player's data, call Run() and then compare the recorded calls or count the entities
 * left in a group. The last test builds its own calendar and asks the controller system directly,
 * to separate events that need the game clock from those that do not.
 */
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"
#include "events/fake_event_behaviour.h"
#include "events/systems/events_activation_control_system.h"
#include "events/systems/events_controller_system.h"
#include "events/systems/events_different_reactions_system.h"
#include "events/systems/mini_event_reaction_system.h"
#include "foundation/content/content_updater.h"
#include "persistence/records/match3_result.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

/// The systems on their own, with two events of which the first is running.
class EventReactions : public GameTest {
 public:
  // The systems are members with initialisers, so they already exist when this body creates the
  // entities that they are to notice.
  EventReactions() {
    auto list = std::make_shared<MiniEventsListData>();
    for (const char* id : {"running", "idle"}) {
      auto entry = std::make_shared<CalendarBaseEventHandler>();
      entry->id = id;
      auto state = MiniEventData::Default();
      state->Id = id;
      list->info.push_back(state);
      PlayerDataEntity& entity = player().Create(entry);
      // The entity and the fixture share the behaviour, so a test can read the calls that the
      // systems made. Index 0 is the running event and 1 the idle one, in both vectors.
      entity.AddEventBehaviour(behaviours.emplace_back(std::make_shared<FakeEventBehaviour>()));
      entities.push_back(&entity);
    }
    player().ReplaceMiniEventsListData(list);
    // The first event hears level results once it has this component, even though the value is
    // false; the second goes without it.
    entities[0]->AddEventIsActive(false);
  }

  static PlayerDataContext& player() { return contexts().playerData; }

  void Run() {
    // Saving goes last, so that it can still gather, in the same pass, requests that the other two
    // systems make.
    for (System* system : std::initializer_list<System*>{&activation, &reactions, &saving}) system->Execute();
  }

  static void Finish(Match3ResultTypes result) {
    // Replaces rather than adds, so that a test may finish several levels in a row.
    player().ReplaceMatchThreeCompleted(std::make_shared<Match3Result>(result));
  }

  EventsActivationControlSystem activation{contexts()};
  EventsDifferentReactionsSystem reactions{contexts()};
  MiniEventReactionSystem saving{contexts()};
  std::vector<std::shared_ptr<FakeEventBehaviour>> behaviours;
  std::vector<PlayerDataEntity*> entities;
};

TEST_F(EventReactions, AWinAlsoOnTheLastMoveCompletesTheLevelForEveryRunningEvent) {
  Run();
  using enum Match3ResultTypes;
  const struct {
    Match3ResultTypes result;
    const char* heard;
  } cases[] = {{Win, "LevelCompleted"},
               {LastTurnWin, "LevelCompleted"},
               {Lose, "LevelFailed"},
               {NoScoreLose, "LevelFailed"},
               {LastTurn, "LevelFailed"}};
  for (const auto& [result, heard] : cases) {
    // Drops what came before this result, in the first round also the calls caused by setting up
    // the events.
    behaviours[0]->Take();
    Finish(result);
    Run();
    // The match is exact: one call for each result, and no LevelChanged while the level stays the
    // same.
    EXPECT_THAT(behaviours[0]->Take(), testing::ElementsAre(heard)) << static_cast<int>(result);
  }
  Contexts::SetMatch3Level(Contexts::Match3Level() + 1);
  Finish(Win);
  Run();
  // The new level is announced before the result of the level.
  EXPECT_THAT(behaviours[0]->Take(), testing::ElementsAre("LevelChanged", "LevelCompleted"));
  // Nothing was taken from this behaviour before, so the list covers all seven runs. The single
  // call is not a reaction to any result.
  EXPECT_THAT(behaviours[1]->Take(), testing::ElementsAre("Execute")) << "an event that is not running hears nothing";
}

TEST_F(EventReactions, ABehaviourRunsEachTimeItsDataIsReplacedUnlessItsEventIsForbidden) {
  const auto replaceAsItIs = [&] {
    // A copy, since the replacement writes to the very component that the arguments are read from.
    // Putting back equal values still counts as a change.
    const EventTrackableDataComponent data = entities[1]->eventTrackableData();
    entities[1]->ReplaceEventTrackableData(data.etaTime, data.isStarted, data.wasSuccesed, data.specialCounter,
                                           data.isRefresh);
    Run();
  };
  replaceAsItIs();
  EXPECT_THAT(behaviours[1]->Take(), testing::ElementsAre("Execute"));
  EXPECT_TRUE(player().HaveCurrentSaveData(DataTypes::Events | DataTypes::Resources));

  // The ban is set in the saved state, found by id; the entity and its behaviour stay as they are.
  player().miniEventsListData().value->GetEvent("idle")->Forbidden = true;
  replaceAsItIs();
  EXPECT_THAT(behaviours[1]->Take(), testing::IsEmpty());
}

TEST_F(EventReactions, RequestsToSaveChangedStatesBecomeOneSaveOfTheEvents) {
  // Settles what the set-up itself caused, so that the count taken next is a steady starting
  // point.
  Run();
  const auto saves = [] { return player().Group(PlayerDataMatcher::SaveData()).Count(); };
  const int before = saves();
  EventsHelper::CreateEventEntity(MiniEventData::Default());
  EventsHelper::CreateEventEntity(MiniEventData::Default());
  Run();
  EXPECT_EQ(player().Group(PlayerDataMatcher::MiniEventData()).Count(), 0);
  // Two requests may add one save at most, and none if one is already waiting.
  EXPECT_LE(saves(), before + 1);
  EXPECT_TRUE(player().HaveCurrentSaveData(DataTypes::Events));
}

TEST_F(EventReactions, RequestsMadeWhereTheSavingDidNotRunAreSavedOnceItDoes) {
  // As in a level, which has no such system: requests made before the town's is made, and while it is off.
  EventsHelper::CreateEventEntity(MiniEventData::Default());
  // The fixture's own saving system is never executed in this test, so only this one can clear the
  // requests. The first request is older than the system, and the second falls in the time it is
  // switched off.
  MiniEventReactionSystem later{contexts()};
  later.SetReacting(false);
  EventsHelper::CreateEventEntity(MiniEventData::Default());
  later.SetReacting(true);
  later.Execute();
  EXPECT_EQ(player().Group(PlayerDataMatcher::MiniEventData()).Count(), 0);
  EXPECT_TRUE(player().HaveCurrentSaveData(DataTypes::Events));
}

TEST_F(EventReactions, AnEventOnTheGameClockWaitsForThatClockAndTheOthersDoNot) {
  // The two entries differ in id and type alone, so the type decides which of them needs the game
  // clock.
  auto calendar = EventsCalendar::Default();
  calendar->Parse(R"({"events_calendar": [
    {"id": "fair", "type": "Competition", "date_start": "1/1/2025", "date_expired": "31/12/2099"},
    {"id": "race", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099"}]})");
  auto list = std::make_shared<MiniEventsListData>();
  list->SetCalendar(calendar);
  player().ReplaceMiniEventsListData(list);
  // The list must be in the context by now, as the call is given nothing but the contexts.
  EventsHelper::SyncCalendarEvents(contexts());
  *ContentUpdater::CalendarHasUpdated = true;

  EventsControllerSystem controller(contexts());
  controller.CheckEventsState(contexts());
  // The test keeps the same list that the context holds, so the controller's changes show here
  // directly.
  EXPECT_FALSE(list->GetEvent("fair")->Started);
  EXPECT_TRUE(list->GetEvent("race")->Started);

  StartClock();
  controller.CheckEventsState(contexts());
  EXPECT_TRUE(list->GetEvent("fair")->Started);
  // The controller is a local and dies before the contexts it was attached to, so it is torn down
  // by hand.
  controller.TearDown();
}

}  // namespace
}  // namespace ember
