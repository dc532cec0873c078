/*
 * Plays the daily free coins through a running town. The fixture sets a level, sends the town's
 * systems to sleep and wakes them, moves the device clock, and then reads two results: the
 * notice's node in the game view and the claim record in the player data. The reset moment is
 * measured against the game clock, so the town must be entered before the hours can be asked for.
 */
#include "economy/free_coins/free_daily_coins_cooldown_system.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/clips/state_animator.h"
#include "foundation/time/server_time.h"
#include "support/game/town_test.h"
#include "ui/root/game_ui_view.h"

namespace ember {
namespace {

constexpr double kHour = 3600;

class FreeCoins : public TownTest {
 public:
  static PlayerDataContext& Player() { return contexts().playerData; }
  static Node& Notice() { return *contexts().gameUI.gameUIView().value->GetNode().Find("Top/Coins/FreeCoins"); }
  static bool IsOpen() { return !Player().freeDailyCoinsClaimed().claimedToday; }
  static double HoursToTheReset() {
    return (Player().freeDailyCoinsCooldown().etaTime - ServerTime::SharedInstance()->Now()).TotalHours();
  }

  // Sets the level first and then restarts the systems, so they start with the new level already
  // in place.
  void Reach(int level) {
    Player().ReplaceCurrentMatch3Level(level);
    contexts().systemsDeactivateEvent.Raise();
    contexts().systemsActivateEvent.Raise();
    Wait(1);
    // Another prompt of these levels, the request to rate the game, is closed.
    if (contexts().HasPopup("RateUsPopup") && contexts().IsPopupOpened("RateUsPopup")) {
      contexts().FindOrCreatePopup("RateUsPopup").SetClose(true);
    }
    Wait(2);
  }
  void Take() {
    Player().ReplaceFreeDailyCoinsClaimed(true);
    Wait(1);
  }
};

TEST_F(FreeCoins, TheNoticeShowsFromLevelSevenWhileTheOfferIsOpen) {
  EnterTown();
  Reach(6);
  EXPECT_FALSE(Notice().IsActive());
  Reach(7);
  EXPECT_TRUE(Notice().IsActive());
  EXPECT_EQ(Notice().Require<StateAnimator>().CurrentState(), "FreeCoinsNotifAnimation");

  Take();
  EXPECT_FALSE(Notice().IsActive());
  EXPECT_EQ(Notice().Require<StateAnimator>().CurrentState(), "Idle");
  Reach(8);
  EXPECT_FALSE(Notice().IsActive()) << "until the next day";
}

TEST_F(FreeCoins, TheOfferOpensAgainAtTenOnTheNextDayAndOnlyOnce) {
  // 08:00 on the device: the free coins come back tomorrow at ten, not today.
  platform.clocks.SetUtcOffsetSeconds(-4 * 3600);
  EnterTown();
  Reach(7);
  // From 08:00 today to 10:00 tomorrow is 2 + 24 = 26 hours.
  EXPECT_NEAR(HoursToTheReset(), 26, 0.01);
  Take();

  // Five seconds past the reset, so the offer is already due at 10:00.
  platform.clocks.Advance(26 * kHour + 5);
  Wait(2);
  EXPECT_TRUE(IsOpen());
  Take();
  Reach(7);
  EXPECT_FALSE(IsOpen()) << "a claim right after the offer opened again stays a claim";
  // The next reset is a whole day on, since ten o'clock has just passed.
  EXPECT_NEAR(HoursToTheReset(), 24, 0.01);

  // A reset that passed while the game was closed.
  Player().Save();
  Tick(2);
  Quit();
  // Thirty hours is more than the 24 that were left, so the reset falls inside the gap.
  platform.clocks.Advance(30 * kHour);
  Restart();
  EnterTown();
  Wait(2);
  EXPECT_TRUE(IsOpen());
  EXPECT_TRUE(Notice().IsActive());
}

}  // namespace
}  // namespace ember
