/*
 * Checks which gift the rewards manager picks for a day of the daily bonus. The day index comes
 * from the player data, the gifts from two lists in the configuration, and the memory of earlier
 * picks from two preference keys. The tests set these and ask for a day; an ordinary pick writes
 * the preferences again, so the order of the calls matters.
 */
#include "economy/rewards_manager.h"

#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "foundation/config/daily_login_bonus_config.h"
#include "foundation/roots/configurable_root.h"
#include "persistence/premium_data.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

using Item = DailyLoginBonusConfig::DailyBonusItem;
using Keys = RewardsManager::ForPlayerPrefs;

class DailyGifts : public GameTest {
 public:
  DailyGifts() {
    // Has to come first, as Config reads the root that it provides. The lists are then overwritten
    // in place.
    InjectConfiguration();
    // Type and amount together differ in each entry, so a gift can be matched to its index.
    Config().DailyBonusItems = {Gift(RewardType::Coin, 100), Gift(RewardType::Sling, 1), Gift(RewardType::Coin, 300),
                                Gift(RewardType::Glove, 2)};
    Config().SuperDailyBonusItems = {Gift(RewardType::Coin, 1000), Gift(RewardType::Zivaver, 3),
                                     Gift(RewardType::HeartInf, 60)};
    Player().ReplaceDailyBonusIndex(0);
  }

  static PlayerDataContext& Player() { return contexts().playerData; }
  static DailyLoginBonusConfig& Config() {
    return contexts().assets.configurableRoot().value->DailyLoginBonusConfig->GetInstance();
  }
  static Item Gift(RewardType type, int amount) { return {.rewardsList = {{.reward = type, .amount = amount}}}; }
  // Asking is not a mere reading: a pick can change the stored keys and so the next result.
  static std::vector<Reward> On(int day) {
    Player().ReplaceDailyBonusIndex(day);
    return RewardsManager::GetDailyReward();
  }
};

TEST_F(DailyGifts, TheFirstDaysAreFixedAndLaterOnesNeverRepeatTheDayBefore) {
  EXPECT_EQ(On(0), (std::vector<Reward>{{RewardType::Coin, 100}}));
  // The flag is still missing after day 0 and appears with day 1, the second and last fixed day.
  EXPECT_FALSE(Prefs().HasKey(Keys::IsRewardsFirst));
  EXPECT_EQ(On(1), (std::vector<Reward>{{RewardType::Sling, 1}}));
  EXPECT_TRUE(Prefs().HasKey(Keys::IsRewardsFirst));

  int previous = Prefs().GetInt(Keys::PrevIndex);
  EXPECT_EQ(previous, 1);
  std::set<int> seen;
  for (int draw = 0; draw < 60; ++draw) {
    // Goes round the days 2 to 5, which draw at random from the whole list.
    const std::vector<Reward> gift = On(2 + draw % 4);
    const int chosen = Prefs().GetInt(Keys::PrevIndex);
    EXPECT_NE(chosen, previous);
    // The stored index must name the very gift that was given, or the rule against repeats would
    // compare the wrong one.
    const DailyLoginBonusConfig::DailyBonusReward& configured =
        Config().DailyBonusItems.at(static_cast<std::size_t>(chosen)).rewardsList[0];
    EXPECT_EQ(gift, (std::vector<Reward>{{configured.reward, configured.amount}}));
    seen.insert(chosen);
    previous = chosen;
  }
  // Sixty draws make it practically certain that each of the four gifts turns up, the two fixed
  // ones included.
  EXPECT_EQ(seen.size(), 4u) << "every other gift can come";
}

TEST_F(DailyGifts, TheLastDayGivesTwoDifferentGreatGiftsAndLeavesTheOrdinaryDaysAlone) {
  // Marks the fixed days as done, so the test need not play them.
  Prefs().SetInt(Keys::IsRewardsFirst, 1);
  Prefs().SetInt(Keys::PrevIndex, 2);
  for (int draw = 0; draw < 30; ++draw) {
    const std::vector<Reward> gift = On(6);
    ASSERT_EQ(gift.size(), 2u);
    // The three great gifts have different types, so comparing types is enough to show that none
    // was drawn twice.
    EXPECT_NE(gift[0].type, gift[1].type);
  }
  // Thirty draws of great gifts have not touched the memory of ordinary ones.
  EXPECT_EQ(Prefs().GetInt(Keys::PrevIndex), 2);

  Config().SuperDailyBonusItems.resize(1);
  EXPECT_EQ(On(6), (std::vector<Reward>{{RewardType::Coin, 1000}})) << "one great gift gives itself";
}

TEST_F(DailyGifts, ShortListsGiveWhatTheyHave) {
  Prefs().SetInt(Keys::IsRewardsFirst, 1);
  // The last gift was index 0, the only one left. The rule against repeats has to give way here,
  // or there would be nothing to give.
  Prefs().SetInt(Keys::PrevIndex, 0);
  Config().DailyBonusItems.resize(1);
  EXPECT_EQ(On(3), (std::vector<Reward>{{RewardType::Coin, 100}})) << "a single gift comes every day";
  EXPECT_EQ(On(4), (std::vector<Reward>{{RewardType::Coin, 100}}));

  Config().SuperDailyBonusItems.clear();
  EXPECT_EQ(On(6), (std::vector<Reward>{{RewardType::Coin, 100}})) << "no great gift: an ordinary one";
  // Errors reported for the empty list are expected and dropped.
  static_cast<void>(TakeErrors());

  Config().DailyBonusItems.clear();
  // With both lists empty the answer is an empty gift, not a failure.
  EXPECT_TRUE(On(2).empty());
  static_cast<void>(TakeErrors());
}

TEST_F(DailyGifts, PremiumDoublesEveryAmount) {
  Player().ReplacePremiumData(std::make_shared<PremiumData>(PremiumData{{}, true}));
  EXPECT_EQ(On(0), (std::vector<Reward>{{RewardType::Coin, 200}}));
  Prefs().SetInt(Keys::IsRewardsFirst, 1);
  const std::vector<Reward> great = On(6);
  // Each configured amount times two: 1000 to 2000, 3 to 6, and also the endless time, 60 to 120.
  const std::vector<Reward> doubled = {{RewardType::Coin, 2000}, {RewardType::Zivaver, 6}, {RewardType::HeartInf, 120}};
  ASSERT_EQ(great.size(), 2u);
  // Which two of the three come is left to chance, so each is looked up among all the doubled
  // ones.
  for (const Reward& reward : great) EXPECT_THAT(doubled, testing::Contains(reward));
}

}  // namespace
}  // namespace ember
