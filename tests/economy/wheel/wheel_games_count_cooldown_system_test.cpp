/*
 * Checks when the wheel of fortune becomes available again and when the player is reminded of it.
 * A claimed daily bonus or a used-up cycle of spins starts a pause and refills the video spins;
 * once the pause has run out, the button returns and the reminder is dropped. The tests move the
 * platform's clocks instead of waiting for real minutes, and read pending reminders from a
 * notification service that replaces the usual one. The last test drives the system by hand,
 * without a town.
 */
#include "economy/wheel/wheel_games_count_cooldown_system.h"

#include <map>

#include "economy/wheel/wheel_of_fortune.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/run_local.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/time/server_time.h"
#include "social/rate_us/rate_us_popup.h"
#include "social/services/outside_services.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

constexpr double kMinute = 60;

/// Keeps the notifications that are pending, as the device would.
class PendingNotifications final : public NotificationService {
 public:
  std::map<std::string, LocalNotification> pending;

  // A notification scheduled again under the same id replaces the earlier one, so at most one is
  // pending per id.
  void Schedule(const LocalNotification& notification) override { pending[notification.id] = notification; }
  void Cancel(const std::string& id) override { pending.erase(id); }
  void DismissDisplayed() override {}
  bool IsGameInForeground() const override { return true; }
};

class WheelAvailability : public TownTest {
 public:
  WheelAvailability() {
    EnterTown();
    // Rated already, so that the request to rate the game does not open over the levels that the tests set.
    contexts().playerData.SetIntValue(RateUsPopup::kRatedKey, 1);
    // The service takes ownership. The raw pointer is kept only for looking into the pending map
    // and is good for as long as the service holds this object.
    auto notifications = std::make_unique<PendingNotifications>();
    _notifications = notifications.get();
    Service<OutsideServices>().notifications = std::move(notifications);
  }

  static PlayerDataContext& Player() { return contexts().playerData; }
  static WheelOfFortuneConfig& Config() { return *contexts().assets.configurableRoot().value->WheelOfFortuneConfig; }
  static int VideoSpins() { return Player().GetIntValue(Config().GetAvailableSpinsForADsPrefsKey(), 0); }
  static bool ButtonShows() {
    const Ref<GameUIEntity> button = contexts().gameUI.GetEntityWithName(WheelOfFortune::kButtonName);
    return button && button->isOpen() && Scenes().FindNode("Left/Buttons/WheelOfFortune_button");
  }
  static bool WheelShows() { return Scenes().FindNode("WheelOfFortune/Frame"); }
  // What is left of the pause; negative once its end has passed. It needs a running game clock.
  static TimeSpan Pause() { return Player().wheelAfterClaimCooldown().etaTime - ServerTime::SharedInstance()->Now(); }
  static void ClaimTheDailyBonus() { Player().ReplaceDailyBonusClaimedFinaly(true); }

  // Null when no reminder is pending. The pointer leads into the map, so it must not be used after
  // the reminder is cancelled.
  const LocalNotification* Reminder() const {
    const auto found = _notifications->pending.find(WheelGamesCountCooldownSystem::kReminderId);
    return found == _notifications->pending.end() ? nullptr : &found->second;
  }

 private:
  PendingNotifications* _notifications = nullptr;
};

TEST_F(WheelAvailability, TheFirstWheelOpensByItselfAboveItsLevelAtAQuietMoment) {
  // Level 3 lies below the threshold of 5, level 6 above it. The wait of four seconds outlasts the
  // pause of two, so in the first check only the level can be holding the wheel back.
  Config().Match3LevelPassToActivate = 5;
  Contexts::SetMatch3Level(3);
  ClaimTheDailyBonus();
  Tick(2);
  EXPECT_NEAR(Pause().TotalSeconds(), 2, 0.1) << "the very first wheel waits only a moment";
  EXPECT_EQ(VideoSpins(), Config().GetAvailableSpinsForADs());
  Wait(4);
  EXPECT_FALSE(ButtonShows() || WheelShows()) << "not at or below the wheel's level";

  // The other popup opens before the level rises, which leaves no moment at which the wheel could
  // open first. Closing it then removes the last obstacle.
  contexts().FindOrCreatePopup("MoreLivesPopup").SetOpen(true);
  Contexts::SetMatch3Level(6);
  Wait(3);
  EXPECT_FALSE(WheelShows()) << "not over another popup";
  TapNode("MoreLivesPopup/Frame/Close");
  ASSERT_TRUE(WaitFor([] { return WheelShows(); }, 5));
  EXPECT_TRUE(ButtonShows()) << "the button comes with it";
  EXPECT_TRUE(Scenes().FindNode("WheelOfFortune/Frame/Body/Tutor")) << "with the first spin's tutorial";
}

TEST_F(WheelAvailability, AUsedUpCycleBringsTheButtonBackAfterItsPause) {
  // One above the threshold, because a player exactly at it is not offered the wheel yet.
  Contexts::SetMatch3Level(Config().GetMatch3LevelPassToActivate() + 1);
  // The state of a player at the end of a cycle: tutorial done, no video spins left and the last
  // prize claimed. The completed claim is what starts the pause and the refill.
  Player().ReplaceWheelTutorSpin(true);
  Player().SetIntValue(Config().GetAvailableSpinsForADsPrefsKey(), 0);
  Player().ReplaceWheelCompletedClaim(true);
  Tick(2);
  EXPECT_NEAR(Pause().TotalMinutes(), Config().GetRepeatCooldownInMinutes(), 0.1);
  EXPECT_EQ(VideoSpins(), Config().GetAvailableSpinsForADs()) << "the next cycle is refilled";

  // With a pause of R minutes the clock first stands at about R - 1, where the button must stay
  // away, and then at about R + 1, where it must be back.
  platform.clocks.Advance((Config().GetRepeatCooldownInMinutes() - 1) * kMinute);
  Wait(2);
  EXPECT_FALSE(ButtonShows());
  platform.clocks.Advance(2 * kMinute);
  Wait(3);
  EXPECT_TRUE(ButtonShows());
  EXPECT_FALSE(WheelShows()) << "only the first wheel opens by itself";
  EXPECT_FALSE(Reminder()) << "the reminder goes once the wheel is back";

  TapNode("Left/Buttons/WheelOfFortune_button");
  EXPECT_TRUE(WaitFor([] { return WheelShows(); }, 3));
}

TEST_F(WheelAvailability, RemindsOneSecondAfterThePauseByTheDevicesOwnClock) {
  // Puts three hours between UTC and local time. A reminder set in UTC would miss by 10800
  // seconds, far outside the tolerance of 1.5.
  platform.clocks.SetUtcOffsetSeconds(3 * 3600);
  Player().ReplaceWheelTutorSpin(true);
  ClaimTheDailyBonus();
  Wait(1);
  const LocalNotification* reminder = Reminder();
  ASSERT_TRUE(reminder);
  const TimeSpan untilFired = reminder->fireTime - DateTime::LocalNow();
  EXPECT_NEAR(untilFired.TotalSeconds(),
              (WheelAfterClaimCooldownComponent::WheelAfterClaimCooldownTime + TimeSpan::FromSeconds(1)).TotalSeconds(),
              1.5);
  // Compares only the first 27 characters, which is the length of this prefix, so the key may go
  // on with anything after it.
  EXPECT_EQ(reminder->intent.substr(0, 27), "notif_text_extra_roulette_0");
  EXPECT_NE(reminder->title, reminder->intent + "_title") << "its texts exist";
}

TEST_F(WheelAvailability, ARestartOnADayWhoseBonusWasClaimedRefillsTheVideoSpins) {
  Player().ReplaceWheelTutorSpin(true);
  ClaimTheDailyBonus();
  Wait(1);
  // Saved with a single spin before the game quits, so a full count after the restart has to come
  // from a refill. The ticks before Quit let the requested save be carried out.
  Player().SetIntValue(Config().GetAvailableSpinsForADsPrefsKey(), 1);
  Player().Save(DataTypes::Resources);
  Tick(2);
  Quit();
  Restart();
  EnterTown();
  Tick(2);
  EXPECT_EQ(VideoSpins(), Config().GetAvailableSpinsForADs());
}

TEST_F(WheelAvailability, WithoutVideoSpinsTheWheelIsNotOffered) {
  // Level, free spins and the claimed bonus all speak for the wheel here, which leaves the missing
  // video spins as the reason why neither button nor reminder appears.
  Config().AvailableSpinsForADs = 0;
  Contexts::SetMatch3Level(Config().GetMatch3LevelPassToActivate() + 1);
  Player().ReplaceWheelTutorSpin(true);
  Player().ReplaceWheelFreeSpins(3);
  ClaimTheDailyBonus();
  platform.clocks.Advance(20 * kMinute);
  Wait(3);
  EXPECT_FALSE(ButtonShows());
  EXPECT_FALSE(Reminder());
}

TEST_F(WheelAvailability, TheReminderWaitsWhileTheGameClockIsGone) {
  Player().ReplaceWheelTutorSpin(true);
  ClaimTheDailyBonus();
  // The countdown starts in the frame at whose end the clock goes away.
  ServerTime::SharedInstance()->GetNode().Destroy();
  Wait(3);
  EXPECT_FALSE(Reminder()) << "no reminder without the clock";

  StartClock();
  Wait(1);
  const LocalNotification* reminder = Reminder();
  ASSERT_TRUE(reminder) << "the reminder comes with the next clock";
  // Compared with what is left of the pause now, not with its full length, because time has gone
  // by since the claim.
  EXPECT_NEAR((reminder->fireTime - DateTime::LocalNow()).TotalSeconds(),
              (Pause() + TimeSpan::FromSeconds(1)).TotalSeconds(), 1.5);
}

// Starts from the plain game fixture, so no town brings a clock along and the test decides when
// there is one.
class WheelAvailabilityBeforeTheClock : public GameTest {};

TEST_F(WheelAvailabilityBeforeTheClock, WaitsForTheGameClock) {
  InjectConfiguration();
  PlayerDataContext& player = contexts().playerData;
  // DataConst marks a pause that has not been set. Without a clock no end can be worked out, so
  // the first pass must leave the mark in place although the bonus is claimed.
  player.ReplaceWheelAfterClaimCooldown(WheelAfterClaimCooldownComponent::DataConst);
  player.ReplaceDailyBonusClaimedFinaly(true);
  WheelGamesCountCooldownSystem system(contexts());
  system.Initialize();
  system.Execute();
  EXPECT_EQ(player.wheelAfterClaimCooldown().etaTime, WheelAfterClaimCooldownComponent::DataConst);

  StartClock();
  // The same system is initialized and run again with the claim still set. The mark now gives way
  // to a real end, so the first pass has not used the claim up.
  system.Initialize();
  system.Execute();
  EXPECT_NE(player.wheelAfterClaimCooldown().etaTime, WheelAfterClaimCooldownComponent::DataConst);
  system.TearDown();
}

}  // namespace
}  // namespace ember
