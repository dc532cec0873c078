/*
 * Covers the player data context: how save requests are merged and consumed, how stars and
 * purchases are booked, and how events are found by id. A save request is an entity with a
 * SaveData component. It waits until a reactive system handles it or the timed clean up folds it
 * with others, so the order of Save, Wait and Execute decides what gets written.
 */
#include "ecs/ecs_test.h"
#include "engine/core/error.h"
#include "engine/entities/reactive_system.h"
#include "events/calendar/calendar_event_handler.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;
using PlayerDataTest = EcsTest;

// Plays the consumer of save requests: on Execute it notes what each request asked for and
// destroys it, so that none stays pending. The value is read first, since the entity is gone
// afterwards.
class Writer final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit Writer(PlayerDataContext& player) : ReactiveSystem(player, PlayerDataMatcher::SaveData()) {}

  std::vector<DataTypes> written;

 private:
  void React(const EntityList<PlayerDataEntity>& requests) override {
    for (PlayerDataEntity& request : requests) {
      written.push_back(request.saveData().value);
      request.Destroy();
    }
  }
};

std::shared_ptr<CalendarBaseEventHandler> Entry(std::string id) {
  auto entry = std::make_shared<CalendarBaseEventHandler>();
  entry->id = std::move(id);
  return entry;
}

TEST_F(PlayerDataTest, OnlyAnEqualSaveRequestIsADuplicate) {
  Lifetime listening;
  std::vector<std::string> log;
  EngineLog::Written().Add(&listening, [&](const LogLine& line) { log.push_back(line.text); });
  Writer writer(player);

  player.Save();
  player.Save();
  player.Save(DataTypes::Resources);
  player.Save(DataTypes::Resources);
  writer.Execute();
  // Gives a late request or a second log line time to show up before the checks.
  Wait(1);

  EXPECT_THAT(writer.written, ElementsAre(DataTypes::All, DataTypes::Resources));
  EXPECT_THAT(PendingSaves(), IsEmpty());
  EXPECT_THAT(log, ElementsAre("Do Save Profile"));
}

TEST_F(PlayerDataTest, ARequestThatNobodyHeardDoesNotSwallowTheNext) {
  player.Save(DataTypes::Resources);
  // The writer begins to listen only now, after the first request. The equal second request must
  // still reach it, or this save would never be written.
  Writer writer(player);

  player.Save(DataTypes::Resources);
  writer.Execute();

  EXPECT_THAT(writer.written, ElementsAre(DataTypes::Resources));
}

TEST_F(PlayerDataTest, TheCleanUpFoldsStaleRequestsAndDropsNoPart) {
  player.Save(DataTypes::Quests);
  player.Save(DataTypes::Events);
  player.Save(DataTypes::Events);
  Writer writer(player);

  // After 0.25 seconds the requests still stand apart, with the repeated Events already dropped.
  // By 0.35 seconds they are one request that carries both flags, and the writer sees just that
  // one.
  Wait(0.25);
  EXPECT_THAT(PendingSaves(), ElementsAre(DataTypes::Quests, DataTypes::Events));
  Wait(0.1);
  writer.Execute();

  EXPECT_THAT(writer.written, ElementsAre(DataTypes::Quests | DataTypes::Events));
  EXPECT_THAT(PendingSaves(), IsEmpty());
}

TEST_F(PlayerDataTest, StarsAreSpentOnlyWhenThereAreEnough) {
  player.ReplaceStars(10);
  // One star short: the whole payment is refused and the 10 stars stay, rather than dropping to 0.
  // Spending exactly 10 is allowed.
  player.SpentStars(11);
  EXPECT_EQ(player.stars().value, 10);
  player.SpentStars(10);
  EXPECT_EQ(player.stars().value, 0);
}

TEST_F(PlayerDataTest, PurchasesAreListedOnceAndEitherMarkMakesAPayer) {
  // There is no purchases component yet, so this product is dropped and does not turn up later
  // either.
  player.AddPurchase("too early");
  EXPECT_THAT(player.GetPurchases(), IsEmpty());
  player.ReplacePurchasesData({});
  for (const char* product : {"b", "a", "b"}) player.AddPurchase(product);
  EXPECT_THAT(player.GetPurchases(), ElementsAre("b", "a"));

  EXPECT_FALSE(PlayerDataContext::IsHavePurchasing());
  player.ReplaceIsHavePurchasesData(true);
  EXPECT_TRUE(PlayerDataContext::IsHavePurchasing());
  player.ReplaceIsHavePurchasesData(false);
  EXPECT_FALSE(PlayerDataContext::IsHavePurchasing());
  // The flag below needs this store, as values set without one are not kept.
  player.ReplaceKeyValueData({});
  player.SetIntValue("FirstInApp", 1);
  EXPECT_TRUE(PlayerDataContext::IsHavePurchasing());
}

TEST_F(PlayerDataTest, EventsAreKnownByIdWhileTheTownRuns) {
  ContextsHelper::Init(contexts);
  PlayerDataEntity& event = player.Create(Entry("spring"));
  EXPECT_EQ(&player.GetEventById("spring"), &event);
  EXPECT_EQ(event.eventTrackableData().etaTime.Ticks(), 621'355'968'000'000'000);
  EXPECT_FALSE(event.hasEventBehaviour());

  // Swapping the handler must file the entity under its new id and drop the old one. For an
  // unknown id GetEventById throws, while HasEventWithId just answers false.
  event.ReplaceEventHandler(Entry("summer"));
  EXPECT_THAT([&] { player.GetEventById("spring"); }, ThrowsMessage<MissingError>(StrEq("No offer with id: spring")));
  EXPECT_TRUE(player.HasEventWithId("summer"));

  ContextsHelper::TearDown(contexts);
  player.Create(Entry("autumn"));
  // A second Init does not go through entities that already exist, so neither event is known.
  // "summer" comes back when its handler is replaced, even by one with the same id.
  ContextsHelper::Init(contexts);
  EXPECT_FALSE(player.HasEventWithId("summer"));
  EXPECT_FALSE(player.HasEventWithId("autumn"));

  event.ReplaceEventHandler(Entry("summer"));
  EXPECT_TRUE(player.HasEventWithId("summer"));
  event.RemoveEventHandler();
  EXPECT_FALSE(player.HasEventWithId("summer"));
}

}  // namespace
}  // namespace ember
