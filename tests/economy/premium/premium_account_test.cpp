/*
 * Takes the premium account from its first offer to its daily gifts, with a configuration of its
 * own. The account system opens an offer window by level and game clock and keeps the moment it
 * opened in the premium data, from which both the window's end and the next window follow. Tapping
 * through the offer activates premium, which fills the lives and brings up the first reward, and
 * after that the gift of the weekday follows the daily bonus. The tests read popups and buttons by
 * path and check the stored data beside them.
 */
#include "economy/premium/premium_account_system.h"
#include "economy/premium/premium_daily_popup.h"
#include "economy/premium/premium_first_reward_popup.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "foundation/time/server_time.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/premium_data.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

constexpr double kHour = 3600;
constexpr const char* kOfferButton = "Buttons/PremiumOfferButton";
constexpr const char* kOffer = "PremiumPopup/Frame/Body/Activate";
constexpr const char* kFirstReward = "PremiumFirstRewardPopup/Frame/Body/Take";
constexpr const char* kDaily = "PremiumDailyPopup/Frame/Body/Take";

/// Offered from level 3, for a day in every three; each day of the week has a gift of its own.
constexpr const char* kConfig = R"({"$type": "PremiumConfig",
  "FirstReward": {"rewardsList": [{"reward": "Coin", "amount": 1000}, {"reward": "Sling", "amount": 2}]},
  "DailyBonusItems": [
    {"rewardsList": [{"reward": "Coin", "amount": 100}]}, {"rewardsList": [{"reward": "Coin", "amount": 101}]},
    {"rewardsList": [{"reward": "Coin", "amount": 102}]}, {"rewardsList": [{"reward": "Coin", "amount": 103}]},
    {"rewardsList": [{"reward": "Coin", "amount": 104}]}, {"rewardsList": [{"reward": "Coin", "amount": 105}]},
    {"rewardsList": [{"reward": "Coin", "amount": 106}]}],
  "MaxLives": 8, "StartOfferLevel": 3, "TimeBetweenOffer": 72, "TimeOffer": 24,
  "ButtonPrefabId": "PremiumOfferButton"})";

class Premium : public TownTest {
 public:
  Premium() {
    // The configuration has to be in place before the town is entered, as the start reads it.
    AddResource("config/Premium.json", kConfig);
    EnterTown();
  }

  static PlayerDataContext& Player() { return contexts().playerData; }
  static bool Shows(const char* path) { return Scenes().FindNode(path) != nullptr; }
  static PremiumData& Data() { return *Player().premiumData().value; }

  void ReachOfferLevel() {
    // Level 3 is the StartOfferLevel of the configuration above.
    Contexts::SetMatch3Level(3);
    Wait(1.5);
  }
  void Dismiss(const char* popup) {
    TapNode(std::string(popup) + "/Frame/Close");
    Wait(1);
  }
  // The wait after the jump gives the account system time to see the new hour and a popup time to
  // open.
  void PassHours(double hours) {
    platform.clocks.Advance(hours * kHour);
    Wait(2.5);
  }
  // Needs the offer button on screen and no popup over it. Lives are lowered to 3 first, so that a
  // refill by the activation can be told from lives that were full anyway.
  void Activate() {
    Player().ReplaceLives(3);
    Tick(2);
    TapNode(kOfferButton);
    TapNode(kOffer);
    Wait(2.5);
  }
};

TEST_F(Premium, IsOfferedInWindowsFromItsLevelOnByTheGameClock) {
  Wait(1.5);
  EXPECT_FALSE(Shows(kOfferButton) || Shows(kOffer)) << "below its level";

  ReachOfferLevel();
  ASSERT_TRUE(Shows(kOffer)) << "a new window opens the offer by itself";
  EXPECT_TRUE(Shows(kOfferButton));
  // The opening moment is kept as seconds since the Unix epoch, taken from the game clock.
  EXPECT_NEAR(Data().LastOpenTime, (ServerTime::SharedInstance()->Now() - DateTime::UnixEpoch()).TotalSeconds(), 5);
  Dismiss("PremiumPopup");
  EXPECT_TRUE(Shows(kOfferButton));

  // TimeOffer is 24 hours: at 23.9 the window is still open, and 0.2 later, at 24.1, it is closed.
  PassHours(23.9);
  EXPECT_TRUE(Shows(kOfferButton));
  PassHours(0.2);
  EXPECT_FALSE(Shows(kOfferButton)) << "the window is over";
  // 24.1 + 47.7 = 71.8 hours since the window began, just short of the 72 of TimeBetweenOffer. The
  // next 0.3 make it 72.1.
  PassHours(47.7);
  EXPECT_FALSE(Shows(kOfferButton) || Shows(kOffer));
  PassHours(0.3);
  EXPECT_TRUE(Shows(kOffer)) << "72 hours after the last window began";
  EXPECT_TRUE(Shows(kOfferButton));
}

TEST_F(Premium, ResumesItsWindowAcrossARestartWithoutOfferingAgain) {
  ReachOfferLevel();
  Dismiss("PremiumPopup");
  Wait(1);
  Restart();
  EnterTown();
  Wait(2);
  EXPECT_TRUE(Shows(kOfferButton));
  // The button belongs to the window and returns with it, while the popup opens by itself only
  // when a window begins.
  EXPECT_FALSE(Shows(kOffer));

  PassHours(25);
  Restart();
  EnterTown();
  Wait(2);
  EXPECT_FALSE(Shows(kOfferButton)) << "the window ended meanwhile";
  // 25 + 48 = 73 hours since the opening. The wait runs from the stored moment, so the two
  // restarts do not lengthen it.
  PassHours(48);
  EXPECT_TRUE(Shows(kOffer));
}

TEST_F(Premium, ItsWindowsStandStillWhileTheGameClockIsGone) {
  ReachOfferLevel();
  Dismiss("PremiumPopup");
  const double opened = Data().LastOpenTime;

  ServerTime::SharedInstance()->GetNode().Destroy();
  // Longer than the 24 hours of the window, so the button would be gone if the clock were there.
  PassHours(30);
  EXPECT_TRUE(Shows(kOfferButton)) << "the window cannot end without the clock";
  StartClock();
  Wait(2);
  EXPECT_FALSE(Shows(kOfferButton)) << "the window ended meanwhile";

  ServerTime::SharedInstance()->GetNode().Destroy();
  // 80 hours in all, beyond the 72, and still no new window is recorded until a clock exists
  // again.
  PassHours(50);
  EXPECT_EQ(Data().LastOpenTime, opened) << "the wait for the next window goes on";
  StartClock();
  Wait(2);
  EXPECT_TRUE(Shows(kOffer)) << "72 hours after the last window began";
  EXPECT_GT(Data().LastOpenTime, opened);
}

/// The system alone, in a run that has not made the game clock.
class PremiumWithoutClock : public GameTest {};

TEST_F(PremiumWithoutClock, DoesNothing) {
  AddResource("config/Premium.json", kConfig);
  InjectConfiguration();
  // The rest of the test means something only if no clock was made by the setup.
  ASSERT_FALSE(ServerTime::SharedInstance());
  PlayerDataContext& player = contexts().playerData;
  player.ReplacePremiumData(std::make_shared<PremiumData>());
  // Above the offer level, so the missing clock is the one thing that holds the offer back.
  Contexts::SetMatch3Level(5);
  PremiumAccountSystem system(contexts());
  system.Initialize();
  // Runs the system once right after its start and once two seconds later, so that neither the
  // first pass nor a delayed one acts.
  system.Execute();
  Wait(2);
  system.Execute();
  // Zero is the value of fresh premium data: no window was ever recorded.
  EXPECT_EQ(player.premiumData().value->LastOpenTime, 0);
  const Ref<GameUIEntity> offer = contexts().gameUI.GetEntityWithName("PremiumPopup");
  EXPECT_FALSE(offer && offer->isOpen());
  system.TearDown();
}

TEST_F(Premium, FillsTheLivesOnActivationAndGivesItsFirstRewardOnce) {
  ReachOfferLevel();
  Dismiss("PremiumPopup");
  // Stocks are read before the activation, so the checks below count only what premium itself
  // gives.
  const int coins = Contexts::Coins();
  const int slings = Player().boosterData().value->GetInfo(BoosterData::SLINGSHOT_BOOSTER)->Amount.Data();

  Activate();
  EXPECT_TRUE(Data().PremiumActived);
  // The MaxLives of the configuration, not the usual five.
  EXPECT_EQ(Player().lives().value.Data(), 8);
  EXPECT_FALSE(Shows(kOfferButton));
  ASSERT_TRUE(Shows(kFirstReward)) << "when the town is quiet";

  // A second press lands before the popup has gone.
  PremiumFirstRewardPopup& popup = *contexts().GetPopup<PremiumFirstRewardPopup>();
  // Called directly and twice in a row, with no frame between. The first call alone may pay, which
  // the sums below show: 1000 coins and 2 slings, not double.
  popup.GetReward();
  popup.GetReward();
  Wait(3);
  EXPECT_EQ(Contexts::Coins(), coins + 1000);
  EXPECT_EQ(Player().boosterData().value->GetInfo(BoosterData::SLINGSHOT_BOOSTER)->Amount.Data(), slings + 2);
  EXPECT_FALSE(Player().premiumFirstReward().needToShow);
  EXPECT_FALSE(Shows(kFirstReward));
}

TEST_F(Premium, GivesTheGiftOfTheWeekdayAfterTheDailyBonusOnce) {
  ReachOfferLevel();
  Dismiss("PremiumPopup");
  Activate();
  TapNode(kFirstReward);
  Wait(2);
  Player().ReplaceDailyBonusClaimed(false);
  Player().ReplacePremiumDailyCompleted(false);
  Wait(3);
  EXPECT_FALSE(Shows(kDaily)) << "before the daily bonus";

  // What the daily bonus's claim does.
  Player().ReplaceDailyBonusClaimed(true);
  // Written again after the claim although it is false already: the gift comes only when the daily
  // bonus is claimed and this flag is still open.
  Player().ReplacePremiumDailyCompleted(false);
  Wait(2);
  ASSERT_TRUE(Shows(kDaily));
  const int coins = Contexts::Coins();
  PremiumDailyPopup& popup = *contexts().GetPopup<PremiumDailyPopup>();
  popup.GetReward();
  popup.GetReward();
  Wait(3);
  EXPECT_EQ(ServerTime::SharedInstance()->Now().DayOfWeek(), 1);
  // Days count from Sunday as 0, so Monday takes entry 1 of DailyBonusItems. The amounts run from
  // 100 to 106, so the sum tells which entry was paid, and 202 would mean twice.
  EXPECT_EQ(Contexts::Coins(), coins + 101) << "Monday's, once";
  EXPECT_TRUE(Player().premiumDailyCompleted().claimedToday);
  EXPECT_FALSE(Shows(kDaily));
}

}  // namespace
}  // namespace ember
