#include "economy/windows/reward_windows.h"

#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "persistence/boosters/booster_data.h"
#include "support/game/town_test.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

class RewardWindows : public TownTest {
 public:
  RewardWindows() { EnterTown(); }

  template <class Window>
  static Window& Open(std::vector<Reward> rewards, bool isTemporary = false) {
    GameUIEntity& popup = contexts().FindOrCreatePopup<Window>();
    popup.SetOpen(true);
    auto& window = *popup.instance().value.template As<Window>();
    window.SetReward(std::move(rewards), isTemporary, "storyline_reward");
    return window;
  }

  static int Stock(const char* booster) {
    return contexts().playerData.boosterData().value->GetInfo(booster)->Amount.Data();
  }
};

TEST_F(RewardWindows, EachCoinEntryIsPaidOnceAndASecondClaimPaysNothing) {
  const int coins = Contexts::Coins();
  BigRewardWindow& window = Open<BigRewardWindow>({{RewardType::Coin, 100}, {RewardType::Coin, 50}});
  Wait(0.5);
  window.GetReward();
  window.GetReward();
  Wait(2);
  EXPECT_EQ(Contexts::Coins(), coins + 150);
  EXPECT_FALSE(contexts().IsPopupOpened("BigRewardWindow")) << "the window closes a second after the claim";
}

TEST_F(RewardWindows, ASingleRewardIsPaidWhenItsFlightIsCutShort) {
  const int coins = Contexts::Coins();
  RewardWindow& window = Open<RewardWindow>({{RewardType::Coin, 70}});
  Wait(0.5);
  window.GetReward();
  EXPECT_EQ(Contexts::Coins(), coins) << "coins come with their icons";
  contexts().gameUI.topPanel().value->GetNode().Destroy();
  Wait(0.1);
  EXPECT_EQ(Contexts::Coins(), coins + 70);
  static_cast<void>(TakeErrors());
}

TEST_F(RewardWindows, ALentBoosterIsAddedOnceAndTakenBackOnce) {
  const int slings = Stock(BoosterData::SLINGSHOT_BOOSTER);
  Open<BigRewardWindow>({{RewardType::Sling, 2}}, true).GetReward();
  EXPECT_EQ(Stock(BoosterData::SLINGSHOT_BOOSTER), slings + 2);
  contexts().playerData.boosterData().value->SubtractTempBoosterRemain();
  EXPECT_EQ(Stock(BoosterData::SLINGSHOT_BOOSTER), slings);
}

TEST_F(RewardWindows, EndlessKindsCountInMinutesAndALockedOneBecomesPlainBoosters) {
  PlayerDataContext& player = contexts().playerData;
  const int planes = Stock(BoosterData::TWO_AIRPLANES_PREBOOSTER);
  player.ReplaceLives(2);
  Open<BigRewardWindow>({{RewardType::TwoAirplanesInf, 12}, {RewardType::HeartInf, 30}}).GetReward();
  EXPECT_EQ(Stock(BoosterData::TWO_AIRPLANES_PREBOOSTER), planes + 3) << "12 minutes make 3 boosters";
  EXPECT_EQ(player.infiniteLivesCooldown().LifeCooldownTime, TimeSpan::FromMinutes(30));
  EXPECT_EQ(player.lives().value, 5);
}

}  // namespace
}  // namespace ember
