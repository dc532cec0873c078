/*
 * Checks the rules that the contexts keep around plain values: defaults for missing data, side
 * effects of writing coins, lookups by id, and the conditions for videos, quests and developer
 * switches. Tests write through the fixture's `player` and `contexts` or through static Contexts
 * calls, then read the result back, along with any save request left pending. Restart begins a new
 * run: entities are gone after it, while developer switches are still set.
 */
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/quests_context.h"
#include "ecs/contexts/shared_context.h"
#include "ecs/ecs_test.h"
#include "engine/assets/preferences.h"
#include "persistence/premium_data.h"
#include "persistence/records/active_quests_state_data.h"

namespace ember {
namespace {

using testing::IsEmpty;
using ContextsTest = EcsTest;

TEST_F(ContextsTest, ANewRunStartsWithNewContexts) {
  const Ref<SharedEntity> loading = contexts.shared.SetLoading(nullptr);
  loading->SetActive(true);
  EXPECT_TRUE(Contexts::sharedInstance().IsLoading());

  Restart();

  // A Ref turns false once its entity is destroyed, so the old run's entities are really gone and
  // not just out of reach.
  EXPECT_FALSE(loading);
  for (const AnyContext* context : Contexts::sharedInstance().allContexts()) {
    EXPECT_EQ(context->EntityCount(), 0) << context->ContextName();
  }
}

TEST_F(ContextsTest, BuildingsAndQuestsHaveIdsOfTheirOwn) {
  contexts.quests.CreateEntity().AddId("mill");
  EXPECT_FALSE(contexts.buildings.GetEntityWithId("mill"));

  BuildingsEntity& building = contexts.buildings.CreateEntity();
  building.AddId("mill");
  EXPECT_EQ(contexts.buildings.GetEntityWithId("mill").Get(), &building);
  EXPECT_TRUE(contexts.quests.HasQuest("mill"));
}

TEST_F(ContextsTest, MissingValuesReadAsTheirDefaults) {
  EXPECT_EQ(Contexts::Match3Level(), 1);
  // This has to stand before the coins and stars are read: asking for the level creates no entity,
  // but those two reads add their components, as the last check shows.
  EXPECT_EQ(player.EntityCount(), 0);
  EXPECT_EQ(Contexts::Coins(), 0);
  EXPECT_EQ(Contexts::Stars(), 0);
  EXPECT_TRUE(player.hasCoins() && player.hasStars());
}

TEST_F(ContextsTest, WritingCoinsGainsAtMostOneLevelAndOnlyThenAsksForASave) {
  // At level 0, 500 coins are not enough and 501 are. 20'000 coins still gain a single level per
  // write, and levels 4 and -1 stay put however many coins come.
  const struct {
    int level;
    int coins;
    int newLevel;
  } cases[] = {{0, 500, 0}, {0, 501, 1}, {0, 20'000, 1}, {2, 600, 2}, {3, 100'001, 4}, {4, 999'999, 4}, {-1, 600, -1}};
  for (const auto& [level, coins, newLevel] : cases) {
    SCOPED_TRACE(testing::Message() << coins << " coins at level " << level);
    player.ReplaceCoinsLevel(level);
    Contexts::SetCoins(coins);
    EXPECT_EQ(Contexts::Coins(), coins);
    EXPECT_EQ(player.coinsLevel().value, newLevel);
    // Taking the request also clears it, so the next case starts with none pending.
    EXPECT_EQ(TakeResourcesSave(), newLevel != level);
  }
}

TEST_F(ContextsTest, RunningOutOfCoinsIsRememberedForGood) {
  player.ReplaceCoinsLevel(0);
  Contexts::SetCoins(100);
  EXPECT_FALSE(Prefs().HasKey("FirstEmptyCoin"));
  // 99 is the first amount that sets the mark, as 100 did not. The 400 written next must not clear
  // it.
  Contexts::SetCoins(99);
  Contexts::SetCoins(400);
  EXPECT_EQ(Prefs().GetInt("FirstEmptyCoin"), 1);
}

TEST_F(ContextsTest, LivesHaveNoUpperLimitAndTakeTheLowBitsAsSigned) {
  player.ReplaceLives(5);
  contexts.AddLives(3);
  EXPECT_EQ(player.lives().value.Data(), 8);
  // The low 32 bits are all ones, which is -1 as a signed number: 8 - 1 = 7.
  contexts.AddLives(0x1'FFFF'FFFF);
  EXPECT_EQ(player.lives().value.Data(), 7);
  EXPECT_THAT(PendingSaves(), IsEmpty());
}

TEST_F(ContextsTest, VideosComeAfterLevelSixAndPremiumHidesSome) {
  Contexts::SetMatch3Level(6);
  EXPECT_FALSE(Contexts::AdCanBePossibleWithPremium());
  Contexts::SetMatch3Level(7);
  EXPECT_TRUE(Contexts::AdCanBePossibleWithPremium());

  player.ReplacePremiumData(std::make_shared<PremiumData>(PremiumData{.PremiumActived = true}));
  EXPECT_FALSE(Contexts::AdCanBePossibleWithPremium());
  EXPECT_TRUE(Contexts::AdCanBePossible());
}

TEST_F(ContextsTest, RequiredQuestsMustAllBeCompletedButEmptyIdsDoNotCount) {
  using Ids = std::vector<std::string>;
  player.ReplaceActiveQuestsStateData(std::make_shared<ActiveQuestsStateData>());
  player.activeQuestsStateData().value->MarkComplete("dig");

  EXPECT_TRUE(contexts.IsAllCompleted({}));
  EXPECT_TRUE(contexts.IsAllCompleted(Ids{"", "dig"}));
  // "dig" is complete and the empty id is skipped, so "sow" alone makes this false.
  EXPECT_FALSE(contexts.IsAllCompleted(Ids{"dig", "", "sow"}));
}

TEST_F(ContextsTest, DeveloperSwitchesAreOnOnlyAtOneAndSurviveARestart) {
  Prefs().SetInt("dev_content", 2);
  EXPECT_FALSE(Contexts::IsDevContent());
  contexts.StartRecordLogs();
  EXPECT_FALSE(contexts.isRecords);

  Contexts::SetDevContent(true);
  Contexts::SetDevLogs(true);
  // With the logs switch on, a call to stop leaves recording on.
  contexts.StopRecordLogs();
  EXPECT_TRUE(contexts.isRecords);

  Restart();
  EXPECT_TRUE(Contexts::IsDevContent());
  // Fetched anew because the fixture's `contexts` was bound before the restart.
  Contexts::sharedInstance().StartRecordLogs();
  EXPECT_TRUE(Contexts::sharedInstance().isRecords);
  Contexts::SetDevLogs(false);
  EXPECT_FALSE(Contexts::sharedInstance().isRecords);
}

}  // namespace
}  // namespace ember
