/*
 * Checks the helper that connects the calendar, the saved states of events and the player's
 * entities. SyncCalendarEvents turns calendar entries into states in the list; CreateEventEntity
 * copies a state onto an entity, and SaveEventState writes changes back to the state. The list
 * starts out empty, so tests that need a state synchronise first. The remaining tests follow
 * offers and grades into the player's lives, coins and boosters, and check the clocks and the
 * stored time of the last completed event.
 */
#include "events/events_helper.h"

#include "ecs/contexts/player_data_context.h"
#include "events/calendar/events_calendar.h"
#include "events/fake_event_behaviour.h"
#include "events/systems/events_controller_system.h"
#include "foundation/time/server_time.h"
#include "persistence/boosters/booster_data.h"
#include "social/services/service_journal.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

// Dates are day first, so "1/13/2025" names a thirteenth month and "broken" cannot be read. "pack"
// mixes a real amount with zeros and with a product name, "Chest", for which no booster is
// expected.
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "race", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "rewards": [{"value": 3, "products": [{"reward": "Coin", "amount": 40}]}]},
  {"id": "fair", "type": "Competition", "date_start": "1/1/2025", "date_expired": "31/12/2099"},
  {"id": "broken", "type": "WinSeries", "date_start": "1/13/2025", "date_expired": "31/12/2099"},
  {"id": "pack", "type": "Offer", "date_start": "1/1/2025", "date_expired": "31/12/2099", "coins_amount": 0,
   "lives_amount": 3, "rewards": [{"products": [{"reward": "Sling", "amount": 2}, {"reward": "Glove", "amount": 0},
                                                {"reward": "Chest", "amount": 9}]}]}]})";

class EventHelpers : public TownTest {
 public:
  // The town is entered first, and the player's events list is then replaced by an empty one tied
  // to this calendar. The synchronisation works on the list held by the player, so filling the
  // member alone would not be enough.
  EventHelpers() {
    EnterTown();
    calendar = EventsCalendar::Default();
    calendar->Parse(kCalendar);
    list = std::make_shared<MiniEventsListData>();
    list->SetCalendar(calendar);
    player().ReplaceMiniEventsListData(list);
  }

  static PlayerDataContext& player() { return contexts().playerData; }

  /// An entity for each entry, as the calendar system makes them, with a behaviour that records what it is told.
  std::shared_ptr<FakeEventBehaviour> EntityWithBehaviour(const std::string& id) {
    // An entity that already exists is reused, so an id never gets a second one.
    PlayerDataEntity& entity =
        player().HasEventWithId(id) ? player().GetEventById(id) : player().Create(calendar->GetEvent(id));
    auto behaviour = std::make_shared<FakeEventBehaviour>();
    // Takes the place of any behaviour the entity had, so that calls end up in the recorder.
    entity.ReplaceEventBehaviour(behaviour);
    return behaviour;
  }

  std::shared_ptr<EventsCalendar> calendar;
  std::shared_ptr<MiniEventsListData> list;
};

TEST_F(EventHelpers, TheSynchronisationGivesEachGoodEntryAStateAndKeepsTheRunOfAKnownOne) {
  EventsHelper::SyncCalendarEvents(contexts());
  ASSERT_NE(list->GetEvent("race"), nullptr);
  EXPECT_EQ(list->GetEvent("broken"), nullptr) << "a date that is no day is skipped";
  // Four entries less the unreadable one.
  EXPECT_EQ(list->info.size(), 3u);
  EXPECT_TRUE(player().changeEventsState().value);

  // The reference is kept across the second synchronisation, which has to update this state and
  // not put a new one in its place.
  MiniEventData& race = *list->GetEvent("race");
  race.CurrentValue = 2;
  race.Started = true;
  race.etaWorkingTime = 1234;
  // The step moves from 3 to 5 in the calendar, to tell apart what is refreshed (the rewards) from
  // what is kept (the run).
  calendar->GetEvent("race")->rewards.at(0).value = 5;
  EventsHelper::SyncCalendarEvents(contexts());
  EXPECT_EQ(list->info.size(), 3u);
  EXPECT_EQ(race.CurrentValue, 2);
  EXPECT_TRUE(race.Started);
  EXPECT_EQ(race.etaWorkingTime, 1234);
  ASSERT_EQ(race.products.size(), 1u);
  EXPECT_EQ(race.products[0].value, 5);
  EXPECT_FALSE(race.FinishedCompletely);
}

TEST_F(EventHelpers, AnExpiredEventIsFinishedAndOneTakenOutOfTheCalendarSleeps) {
  EventsHelper::SyncCalendarEvents(contexts());
  const auto race = EntityWithBehaviour("race");
  // One second after the epoch. The new calendar ends the event on 1 February 2025, so it is over
  // by either date.
  list->GetEvent("fair")->ExpiredDate = 1000;

  auto shorter = EventsCalendar::Default();
  shorter->Parse(R"({"events_calendar": [{"id": "fair", "type": "Competition", "date_start": "1/1/2025",
                                          "date_expired": "1/2/2025"}]})");
  // The shorter calendar has no "race", which is how an event is taken out.
  list->SetCalendar(shorter);
  EventsHelper::SyncCalendarEvents(contexts());

  EXPECT_TRUE(list->GetEvent("fair")->FinishedCompletely) << "it never started";
  // Being taken out is not an end: the state stays in the list and sleeps, with no time left and
  // -1 for the working time.
  const MiniEventData& removed = *list->GetEvent("race");
  EXPECT_FALSE(removed.FinishedCompletely);
  EXPECT_TRUE(removed.SleepCooldownNow);
  EXPECT_EQ(removed.etaTime, 0);
  EXPECT_EQ(removed.etaWorkingTime, -1);
  // The exact list shows that the behaviour is told once, and nothing else.
  EXPECT_THAT(race->Take(), testing::ElementsAre("LiveCompleted race"));
  EXPECT_TRUE(player().HasEventWithId("race")) << "its entity stays";
}

TEST_F(EventHelpers, ACalendarFromTheServerStartsTheEventsOverWithoutRunningThem) {
  EventsHelper::SyncCalendarEvents(contexts());
  const auto race = EntityWithBehaviour("race");
  // The list is shared by the whole program, so it is filled here for the loop to see whether it
  // gets emptied.
  EventsControllerSystem::startedEvents->push_back("race");
  PlayerDataEntity& entity = player().GetEventById("race");
  int replaced = 0;
  // Counts replacements of the tracked data. It must stay at 0, because the refresh mark is set on
  // the existing component without telling the group's listeners.
  player().Group(PlayerDataMatcher::EventTrackableData()).updated.Add(&contexts(), [&](auto&&...) { ++replaced; });

  // The ordinary calendar goes first: it must leave the started list and the behaviour alone,
  // which could not be seen once the list was emptied.
  for (const bool fromServer : {false, true}) {
    calendar->FromServer = fromServer;
    EventsHelper::SyncCalendarEvents(contexts());
    EXPECT_EQ(entity.eventTrackableData().isRefresh, fromServer);
    EXPECT_EQ(EventsControllerSystem::startedEvents->empty(), fromServer);
    EXPECT_EQ(race->Take().size(), fromServer ? 1u : 0u);
  }
  // The synchronisation takes the mark back, so the next one is an ordinary one.
  EXPECT_FALSE(calendar->FromServer);
  EXPECT_EQ(replaced, 0);
}

TEST_F(EventHelpers, AnEntityTakesItsRunFromTheSavedState) {
  EventsHelper::SyncCalendarEvents(contexts());
  MiniEventData& race = *list->GetEvent("race");
  race.Started = true;
  // Saved as seconds since the Unix epoch, so the entity gets the moment 90 seconds after it.
  race.etaTime = 90;
  race.specialCounter = 4;
  race.wasSuccesed = true;

  // Creating the entity also writes to the state: the saved success set above makes it finished
  // for good.
  const PlayerDataEntity& entity = EventsHelper::CreateEventEntity(contexts(), calendar->GetEvent("race"));
  const EventTrackableDataComponent& tracked = entity.eventTrackableData();
  EXPECT_EQ(tracked.etaTime, DateTime::UnixEpoch() + TimeSpan::FromSeconds(90));
  EXPECT_TRUE(tracked.isStarted);
  EXPECT_TRUE(tracked.wasSuccesed);
  EXPECT_EQ(tracked.specialCounter, 4);
  EXPECT_FALSE(tracked.isRefresh);
  EXPECT_TRUE(race.FinishedCompletely) << "a saved success ends the event";
  EXPECT_EQ(&player().GetEventById("race"), &entity);
}

TEST_F(EventHelpers, ASuccessFinishesAnEventForGoodAndTheStartIsNotWritten) {
  EventsHelper::SyncCalendarEvents(contexts());
  const MiniEventData& race = *list->GetEvent("race");

  // All flags are passed as true, yet Started stays false below, so a caller cannot start an event
  // through this method.
  EventsHelper::SaveEventState("race", 120, true, true, 2, true);
  EXPECT_EQ(race.etaTime, 120);
  EXPECT_EQ(race.specialCounter, 2);
  EXPECT_TRUE(race.FinishedCompletely);
  EXPECT_FALSE(race.Started);

  // With every flag false the success is taken back, but the finish is not: FinishedCompletely
  // goes only from false to true here.
  EventsHelper::SaveEventState("race", 0, false, false, 0, false);
  EXPECT_FALSE(race.wasSuccesed);
  EXPECT_TRUE(race.FinishedCompletely);

  // An unknown id reads as an empty state, and saving under it adds nothing to the list.
  const EventsHelper::EventState unknown = EventsHelper::GetEventState("nothing");
  EXPECT_EQ(unknown.etaTime, 0);
  EXPECT_FALSE(unknown.isStarted || unknown.wasSuccessed || unknown.isRefreshed);
  EventsHelper::SaveEventState("nothing", 5, true, true, 1, false);
  EXPECT_EQ(list->GetEvent("nothing"), nullptr);
}

TEST_F(EventHelpers, TheLatestEndOfAWorkingPeriodIsKeptAsPlainSeconds) {
  constexpr const char* kKey = "last_event_completed";
  // Midnight of 2 June 2025, which is 1748822400 seconds after the Unix epoch.
  const DateTime june = *DateTime::FromCalendar({.year = 2025, .month = 6, .day = 2});
  // An end an hour earlier leaves the stored one, and one 1.5 seconds later replaces it, fraction
  // included. Text that is no plain number counts as nothing stored. "nan" needs care, since any
  // comparison with it is false and a simple "is it later" test would keep it for good.
  const struct {
    const char* stored;
    DateTime end;
    const char* kept;
  } cases[] = {
      {nullptr, june, "1748822400"},
      {"1748822400", june - TimeSpan::FromHours(1), "1748822400"},
      {"1748822400", june + TimeSpan::FromSeconds(1.5), "1748822401.5"},
      {"1,7e9", june, "1748822400"},
      {"nan", june, "1748822400"},
  };
  for (const auto& [stored, end, kept] : cases) {
    if (stored) {
      player().SetStringValue(kKey, stored);
    } else {
      // The case before may have left a value behind.
      player().RemoveKey(kKey);
    }
    EventsHelper::RegisterCompleteEvent(end);
    EXPECT_EQ(player().GetStringValue(kKey), kept) << (stored ? stored : "none");
  }
}

TEST_F(EventHelpers, ACompetitionRunsOnTheGameClockAndTheOthersOnTheDevicesLocalTime) {
  // With the device three hours ahead of UTC, "race" on local time reads three hours later than
  // "fair", a Competition. The tolerance of 0.01 hours is 36 seconds.
  platform.clocks.SetUtcOffsetSeconds(3 * 3600);
  EventsHelper::SyncCalendarEvents(contexts());
  const TimeSpan ahead =
      EventsHelper::EventNow(*list->GetEvent("race")) - EventsHelper::EventNow(*list->GetEvent("fair"));
  EXPECT_NEAR(ahead.TotalHours(), 3, 0.01);
  EXPECT_EQ(EventsHelper::GetUTCTime(), ServerTime::SharedInstance()->Now());
}

TEST_F(EventHelpers, AnOfferGivesItsBoostersCoinsAndLivesWithoutALimit) {
  EventsHelper::SyncCalendarEvents(contexts());
  const auto slings = [] {
    return player().boosterData().value->GetInfo(BoosterData::SLINGSHOT_BOOSTER)->Amount.Data();
  };
  const int slingsBefore = slings();
  const int coinsBefore = Contexts::Coins();
  // Five lives and the three of the offer make eight, so the grant is not cut off at a limit.
  player().ReplaceLives(5);
  int coinChanges = 0;
  player().Group(PlayerDataMatcher::Coins()).updated.Add(&contexts(), [&](auto&&...) { ++coinChanges; });

  // "race" is in the calendar but is no offer, and "nothing" is not there at all. Neither may
  // touch the coins.
  EventsHelper::BuyOffer("race");
  EventsHelper::BuyOffer("nothing");
  EXPECT_EQ(coinChanges, 0) << "only an offer entry is bought";

  EventsHelper::BuyOffer("pack");
  EXPECT_EQ(slings(), slingsBefore + 2);
  EXPECT_EQ(player().lives().value, 8);
  EXPECT_EQ(Contexts::Coins(), coinsBefore);
  EXPECT_EQ(coinChanges, 1) << "the coins are replaced even when the offer gives none";

  // Flushed first, because the journal is read back from its file.
  Service<ServiceJournal>().Flush();
  const std::string journal = platform.files.Read(Service<ServiceJournal>().Path()).value();
  int reports = 0;
  // Counts the places where the word occurs; starting again one character after each hit keeps the
  // search from finding the same one twice.
  for (std::size_t at = journal.find("real_payment"); at != std::string::npos;
       at = journal.find("real_payment", at + 1))
    ++reports;
  EXPECT_EQ(reports, 2) << "the slings, as currency and as a resource; nothing for what the offer gives none of";
}

TEST_F(EventHelpers, AGradeGivesEachOfItsRewardsOnceAndAsksForTheResourcesToBeSaved) {
  player().ReplaceLives(5);
  const int coinsBefore = Contexts::Coins();
  const auto gloves = [] { return player().boosterData().value->GetInfo(BoosterData::GLOVE_BOOSTER)->Amount.Data(); };
  const int glovesBefore = gloves();
  // Coins and endless lives appear twice, to show that repeated rewards add up and do not
  // overwrite each other: 40 and 10 coins make 50. Stars are included as a kind that is not paid
  // out here.
  const ProductData grade{.value = 3,
                          .rewards = {{RewardType::Heart, 2},
                                      {RewardType::Coin, 40},
                                      {RewardType::Coin, 10},
                                      {RewardType::Glove, 1},
                                      {RewardType::HeartInf, 2},
                                      {RewardType::HeartInf, 3},
                                      {RewardType::Stars, 7}}};
  const int starsBefore = Contexts::Stars();

  EventsHelper::SaveReward(grade);
  EXPECT_EQ(player().lives().value, 7);
  EXPECT_EQ(Contexts::Coins(), coinsBefore + 50);
  EXPECT_EQ(gloves(), glovesBefore + 1);
  EXPECT_EQ(Contexts::Stars(), starsBefore);
  EXPECT_TRUE(player().HaveCurrentSaveData(DataTypes::Resources));
  // The endless lives are checked only after two frames, while the other rewards are there at
  // once.
  Tick(2);
  const InfiniteLivesCooldownComponent& endless = player().infiniteLivesCooldown();
  // Part of the grant may already be running and part still waiting, so both are summed: 2 and 3
  // hours make 5. The maximum keeps an end that has passed from counting as negative time.
  const TimeSpan running = std::max(TimeSpan(), endless.etaTime - ServerTime::SharedInstance()->Now());
  EXPECT_NEAR((endless.LifeCooldownTime + running).TotalHours(), 5, 0.01) << "two endless grants of one grade add up";
}

TEST_F(EventHelpers, AStateThatChangedIsSavedThroughAnEntityOfItsOwn) {
  EventsHelper::SyncCalendarEvents(contexts());
  // This overload takes a state, not a calendar entry. The list holds three states, but only the
  // two given here get an entity.
  EventsHelper::CreateEventEntity(list->GetEvent("race"));
  EventsHelper::CreateEventEntity(list->GetEvent("fair"));
  EXPECT_EQ(player().Group(PlayerDataMatcher::MiniEventData()).Count(), 2);
}

}  // namespace
}  // namespace ember
