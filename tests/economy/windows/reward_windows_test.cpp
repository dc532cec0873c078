/*
 * Claims rewards through the two reward windows in a running town and checks what reaches the
 * player's data: coins, lives, booster stock, endless timers and save requests. Open readies the
 * popup entity and hands its window the rewards, and GetReward makes the claim. The two windows
 * pay at different moments, so some tests check right after the claim and others let time pass
 * with Wait first.
 */
#include "economy/windows/reward_windows.h"

#include "economy/daily_bonus/daily_bonus_popup.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/ui_text.h"
#include "persistence/boosters/booster_data.h"
#include "support/game/town_test.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

class RewardWindows : public TownTest {
 public:
  RewardWindows() { EnterTown(); }

  // The window is reached through the popup entity's instance, so that instance must be a Window
  // by the time SetOpen returns. The returned reference belongs to the popup and is no use once
  // the window is destroyed.
  template <class Window>
  static Window& Open(std::vector<Reward> rewards, bool isTemporary = false) {
    GameUIEntity& popup = contexts().FindOrCreatePopup<Window>();
    popup.SetOpen(true);
    auto& window = *popup.instance().value.template As<Window>();
    window.SetReward(std::move(rewards), isTemporary, "storyline_reward");
    return window;
  }

  // Neither the booster data nor GetInfo's result is checked for null here, so `booster` must be a
  // name the data knows.
  static int Stock(const char* booster) {
    return contexts().playerData.boosterData().value->GetInfo(booster)->Amount.Data();
  }
};

TEST_F(RewardWindows, EachCoinEntryIsPaidOnceAndASecondClaimPaysNothing) {
  const int coins = Contexts::Coins();
  BigRewardWindow& window = Open<BigRewardWindow>({{RewardType::Coin, 100}, {RewardType::Coin, 50}});
  Wait(0.5);
  window.GetReward();
  // This follows with no frame between, so the first claim must already bar the second: the coins
  // rise by 100 + 50 = 150, not by 300.
  window.GetReward();
  Wait(2);
  EXPECT_EQ(Contexts::Coins(), coins + 150);
  EXPECT_FALSE(contexts().IsPopupOpened("BigRewardWindow")) << "the window closes a second after the claim";
}

TEST_F(RewardWindows, MoreRewardsThanPlacesShowWhatFitsAndAreAllPaid) {
  PlayerDataContext& player = contexts().playerData;
  player.ReplaceLives(1);
  const int coins = Contexts::Coins();
  BigRewardWindow& window = Open<BigRewardWindow>({{RewardType::Coin, 10},
                                                   {RewardType::Coin, 20},
                                                   {RewardType::Coin, 30},
                                                   {RewardType::Coin, 40},
                                                   {RewardType::Heart, 2}});
  EXPECT_TRUE(window.GetNode().Find("Frame/Body/Rewards/Reward3")->IsActiveSelf());
  window.GetReward();
  // There is no Wait before this check: BigRewardWindow pays within the claim itself, 10 + 20 + 30
  // + 40 = 100 coins.
  EXPECT_EQ(Contexts::Coins(), coins + 100);
  EXPECT_EQ(player.lives().value, 3) << "the entry without a place is paid too";
}

TEST_F(RewardWindows, ASingleRewardIsPaidWhenItsFlightIsCutShort) {
  const int coins = Contexts::Coins();
  RewardWindow& window = Open<RewardWindow>({{RewardType::Coin, 70}});
  Wait(0.5);
  window.GetReward();
  EXPECT_EQ(Contexts::Coins(), coins) << "coins come with their icons";
  // The top panel goes away while the icons are still in the air. The 70 coins must then be paid
  // without an arrival, or the player would lose them.
  contexts().gameUI.topPanel().value->GetNode().Destroy();
  Wait(0.1);
  EXPECT_EQ(Contexts::Coins(), coins + 70);
  // Errors logged on the way are taken and dropped, since this test claims nothing about them.
  static_cast<void>(TakeErrors());
}

TEST_F(RewardWindows, ALentBoosterIsAddedOnceAndTakenBackOnce) {
  const int slings = Stock(BoosterData::SLINGSHOT_BOOSTER);
  Open<BigRewardWindow>({{RewardType::Sling, 2}}, true).GetReward();
  EXPECT_EQ(Stock(BoosterData::SLINGSHOT_BOOSTER), slings + 2);
  // Takes back what was lent: the stock went up by 2 and must come down by the same 2.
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
  // Endless lives also fill the count, here from 2 to 5, besides setting the 30 minute timer.
  EXPECT_EQ(player.lives().value, 5);
}

TEST_F(RewardWindows, TheCardNamesACountOrTheTimeOfAnEndlessKind) {
  // Endless kinds are given in minutes: 300 is a round 5h and shows no minutes, while 90 leaves a
  // rest and reads 1h 30m.
  const struct {
    Reward reward;
    const char* line;
  } cases[] = {{{RewardType::Coin, 50}, "Coins\nx50"},
               {{RewardType::HeartInf, 300}, "Endless lives\n5h"},
               {{RewardType::HeartInf, 90}, "Endless lives\n1h 30m"}};
  for (const auto& test : cases) {
    RewardWindow& window = Open<RewardWindow>({test.reward});
    EXPECT_EQ(window.GetNode().At("Frame/Body/Card/Text").Require<UiText>().text, test.line);
  }
}

TEST_F(RewardWindows, AnOpenEndlessBoosterRunsLongerAndEndlessLivesNeverTakeLivesAway) {
  PlayerDataContext& player = contexts().playerData;
  // At this level the booster is open, so its 30 minutes go to the timer instead of turning into
  // plain stock.
  player.ReplaceCurrentMatch3Level(9);
  // Copied before the claim, because the claim may change the length of the cooldown but not this
  // value.
  const auto eta = player.infinitePreBooster1Cooldown().etaTime;
  player.ReplaceLives(7);
  Open<BigRewardWindow>({{RewardType::CrossWithBombPreboosterInf, 30}, {RewardType::HeartInf, 10}}).GetReward();
  EXPECT_EQ(player.infinitePreBooster1Cooldown().LifeCooldownTime, TimeSpan::FromMinutes(30));
  EXPECT_EQ(player.infinitePreBooster1Cooldown().etaTime, eta);
  EXPECT_EQ(player.lives().value, 7) << "more lives than the most are kept";
}

TEST_F(RewardWindows, WhatGrantsNothingIsStillSavedAndTheDailyBonusIsLeftAlone) {
  const Lifetime listening;
  int told = 0;
  DailyBonusPopup::DailyObtainedEvent->Add(&listening, [&] { ++told; });
  int saves = 0;
  // Counts requests as they enter the group, so one that is handled and destroyed before the
  // checks still counts.
  contexts()
      .playerData.Group(PlayerDataMatcher::SaveData())
      .entered.Add(&listening, [&](PlayerDataEntity& request, const ComponentChange&) {
        if (request.saveData().value == DataTypes::Resources) ++saves;
      });
  const int coins = Contexts::Coins();
  const int stars = Contexts::Stars();
  Open<RewardWindow>({{RewardType::Stars, 3}}).GetReward();
  EXPECT_EQ(told, 0) << "only the daily bonus's own claim ends its day";
  Wait(1.5);
  EXPECT_EQ(Contexts::Stars(), stars);
  EXPECT_EQ(Contexts::Coins(), coins);
  EXPECT_EQ(saves, 1) << "the resources are saved once the icon has flown";
}

}  // namespace
}  // namespace ember
