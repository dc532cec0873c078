/*
 * Checks the bonus for players who were away for days. The time of the last claim is stored as
 * text under one key of the player data, and setting the level makes the system compare it with
 * the game clock, choose a tier and open the window. The fixture writes that text to pretend an
 * absence and sets the level to cause the check. A claim, or a text that cannot be read, starts
 * the count again from now.
 */
#include "economy/return_bonus/return_reward_system.h"
#include "economy/return_bonus/return_reward_window.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/ui_text.h"
#include "foundation/time/server_time.h"
#include "persistence/boosters/booster_data.h"
#include "support/game/town_test.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

constexpr const char* kKey = ReturnRewardWindow::kTimerKey;

class ReturnBonus : public TownTest {
 public:
  ReturnBonus() { EnterTown(); }

  static PlayerDataContext& Player() { return contexts().playerData; }
  static bool IsOffered() { return contexts().IsPopupOpened("ReturnRewardWindow"); }
  static int Stock(const char* booster) { return Player().boosterData().value->GetInfo(booster)->Amount.Data(); }

  // Stores the moment in the window's own pattern, since any other form would count as unreadable.
  static void LastClaimDaysAgo(double days) {
    const DateTime then = ServerTime::SharedInstance()->Now() - TimeSpan::FromDays(days);
    Player().SetStringValue(kKey, then.Format(ReturnRewardWindow::kMomentPattern));
  }
  /// The player's level is set again, as after a level won.
  void LevelSet() {
    // The value stays the same, as the act of setting it is enough to cause the check.
    Player().ReplaceCurrentMatch3Level(Player().currentMatch3Level().value);
    Wait(2);
  }
  // Gives -1 when there is no readable moment, so that a check for about 0 days fails and does not
  // pass by chance.
  static double DaysSinceTheLastClaim() { return ReturnRewardWindow::DaysAway().value_or(-1); }
};

TEST_F(ReturnBonus, TheLastTierThatHoldsTheDaysCounts) {
  const struct {
    double days;
    int tier;
  } cases[] = {{0.5, -1}, {2.99, -1}, {3, 0}, {6.5, 0}, {7, 1}, {13, 1}, {14, 2}, {400, 2}};
  // The tiers begin at 3, 7 and 14 days. 13 reaches the first two and takes the later one, 1; 2.99
  // reaches none and gives -1; 400 stays in the last.
  for (const auto& test : cases) {
    SCOPED_TRACE(test.days);
    EXPECT_EQ(ReturnRewardSystem::FindTier(test.days), test.tier);
  }
}

TEST_F(ReturnBonus, TheFirstCheckStartsTheCountInAFormThatAnyDeviceReads) {
  const std::string stored = Player().GetStringValue(kKey);
  ASSERT_FALSE(stored.empty()) << "the start sets the level";
  EXPECT_TRUE(DateTime::Parse(stored, "yyyy-MM-dd HH:mm:ss")) << stored;
  EXPECT_NEAR(DaysSinceTheLastClaim(), 0, 0.001);
  EXPECT_FALSE(IsOffered());
}

TEST_F(ReturnBonus, AfterAWeekAwayTheSecondTierIsOfferedAndAClaimStartsTheCountAgain) {
  // Eight days lie between 7 and 14, which is the second tier: 600 coins, one sling and one glove,
  // so three entries in the window.
  LastClaimDaysAgo(8);
  const int coins = Contexts::Coins();
  const int slings = Stock(BoosterData::SLINGSHOT_BOOSTER);
  const int gloves = Stock(BoosterData::GLOVE_BOOSTER);
  LevelSet();
  ASSERT_TRUE(IsOffered());
  EXPECT_EQ(Scenes().FindNode("ReturnRewardWindow/Frame/Body/Rewards")->ChildCount(), 3);
  TapNode("ReturnRewardWindow/Frame/Body/Claim");
  Wait(2.5);
  EXPECT_EQ(Contexts::Coins(), coins + 600);
  EXPECT_EQ(Stock(BoosterData::SLINGSHOT_BOOSTER), slings + 1);
  EXPECT_EQ(Stock(BoosterData::GLOVE_BOOSTER), gloves + 1);
  EXPECT_NEAR(DaysSinceTheLastClaim(), 0, 0.001);
  EXPECT_FALSE(IsOffered());
  // The level is set once more to show that the claim was stored: the absence is now about 0 days
  // and reaches no tier.
  LevelSet();
  EXPECT_FALSE(IsOffered());
}

TEST_F(ReturnBonus, AnUnreadableMomentStartsTheCountAgain) {
  // As a device in another language once wrote it.
  Player().SetStringValue(kKey, "02.06.2025 12:00:00 nachm.");
  LevelSet();
  // The unreadable text is reported once, and the check then writes the present moment in its
  // place.
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_NEAR(DaysSinceTheLastClaim(), 0, 0.001);
  EXPECT_FALSE(IsOffered());

  // Four days from the new start reach the first tier at 3, so the bad text costs one absence but
  // does not end the bonus.
  platform.clocks.Advance(4 * 24 * 3600.0);
  LevelSet();
  EXPECT_TRUE(IsOffered()) << "the bonus goes on";
}

TEST_F(ReturnBonus, ACutFlightStillCreditsTheCoins) {
  LastClaimDaysAgo(4);
  const int coins = Contexts::Coins();
  LevelSet();
  ASSERT_TRUE(IsOffered());
  // Claims without a tap, so that the test can look at the coins in the same frame, while their
  // icons are still on the way.
  contexts().GetPopup<ReturnRewardWindow>()->GetRewardProxy();
  EXPECT_EQ(Contexts::Coins(), coins) << "coins come with their icons";
  // The coins fly to the top panel. With it gone the flight cannot arrive, and the 300 of the
  // first tier must be credited all the same.
  contexts().gameUI.topPanel().value->GetNode().Destroy();
  Wait(0.1);
  EXPECT_EQ(Contexts::Coins(), coins + 300);
  static_cast<void>(TakeErrors());
}

TEST_F(ReturnBonus, GivesWayToAnOpenPopupAndComesAtTheNextLevel) {
  LastClaimDaysAgo(20);
  // The other popup has to be fully open before the level is set, as the check is made at that
  // moment.
  contexts().FindOrCreatePopup("MoreLivesPopup").SetOpen(true);
  Wait(1);
  LevelSet();
  EXPECT_FALSE(IsOffered());
  contexts().FindOrCreatePopup("MoreLivesPopup").SetClose(true);
  Wait(3);
  // Closing the popup causes no check of its own; the offer is not kept waiting.
  EXPECT_FALSE(IsOffered()) << "not before the next level";
  LevelSet();
  ASSERT_TRUE(IsOffered());
  // Twenty days reach the last tier, whose index is 2 and whose first reward is 1000 coins.
  EXPECT_EQ(contexts().GetPopup<ReturnRewardWindow>()->lastID, 2);
  EXPECT_EQ(Scenes().FindNode("ReturnRewardWindow/Frame/Body/Rewards")->Child(0).Find("Text")->Require<UiText>().text,
            "1000");
}

TEST_F(ReturnBonus, EndlessKindsShowTheirTime) {
  const struct {
    int minutes;
    const char* text;
  } cases[] = {{90, "1h 30m"}, {120, "2h"}, {45, "45m"}, {0, ""}};
  // 90 minutes split into 1 hour and 30 minutes. A part that is zero is left out, so 120 gives
  // only the hours and 0 gives an empty text.
  for (const auto& test : cases) EXPECT_EQ(ReturnRewardWindow::DurationText(test.minutes), test.text);
}

}  // namespace
}  // namespace ember
