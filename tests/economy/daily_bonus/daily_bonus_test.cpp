/*
 * Plays the daily bonus through the town: when it is offered, what a claim grants, how the day and
 * the week advance, and how premium and the video multiply the gift. The fixture moves the player
 * to a level, claims by taps and restarts the game after moving the platform clock, so days pass
 * without waiting. The reward index, the claimed flag and the cooldown's end in the player data
 * are the state that most checks read. Further tests cover a missing game clock, and the
 * calculation of the next day change on its own.
 */
#include "debug/town/cheat_menu.h"
#include "economy/daily_bonus/daily_bonus_claim_popup.h"
#include "economy/daily_bonus/daily_bonus_cooldown_system.h"
#include "economy/daily_bonus/daily_bonus_popup.h"
#include "economy/free_coins/free_daily_coins_cooldown_system.h"
#include "economy/return_bonus/return_reward_system.h"
#include "economy/return_bonus/return_reward_window.h"
#include "economy/windows/reward_windows.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/ui_text.h"
#include "foundation/time/server_time.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/premium_data.h"
#include "social/services/service_journal.h"
#include "support/game/game_test.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

constexpr double kHour = 3600;
constexpr const char* kDailyPopup = "DailyBonusPopup";
constexpr const char* kClaimPopup = "DailyBonusClaimPopup";

class DailyBonus : public TownTest {
 public:
  static PlayerDataContext& Player() { return contexts().playerData; }
  static int Day() { return Player().dailyBonusIndex().rewardIndex; }
  static bool IsClaimed() { return Player().dailyBonusClaimed().claimedToday; }
  static bool IsOffered() { return contexts().IsPopupOpened(kDailyPopup); }
  static bool Shows(std::string_view path) {
    const Node* node = Scenes().FindNode(path);
    // A missing node counts as not shown, so the paths of popups that were not created yet can be
    // asked for.
    return node && node->IsActive();
  }
  static double HoursToTheDayChange() {
    // Measured on the game clock; the result turns negative once the end has passed.
    return (Player().dailyBonusCooldown().etaTime - ServerTime::SharedInstance()->Now()).TotalHours();
  }

  /// Other prompts that these levels bring, such as the request to rate the game, are closed.
  static void CloseOtherPrompts() {
    for (const char* other : {"RateUsPopup"}) {
      if (contexts().HasPopup(other) && contexts().IsPopupOpened(other))
        contexts().FindOrCreatePopup(other).SetClose(true);
    }
  }
  bool AwaitOffer() {
    // Other prompts are closed on each try, since one that opens during the wait could hold the
    // offer back.
    return WaitFor(
        [] {
          CloseOtherPrompts();
          return IsOffered();
        },
        5);
  }

  /// The player reaches the level, and comes back to the town from it.
  void Reach(int level) {
    Player().ReplaceCurrentMatch3Level(level);
    // The town's systems are switched off and on as on a return from a level, so they look at the
    // new level again.
    contexts().systemsDeactivateEvent.Raise();
    contexts().systemsActivateEvent.Raise();
    Wait(1.5);
  }

  /// Takes today's gift by touches, and gives the text of its first cell.
  std::string ClaimToday() {
    TapNode("DailyBonusPopup/Frame/Body/Claim");
    AwaitNode("DailyBonusClaimPopup/Frame/Body/Buttons/Claim");
    // Gives the popup's opening time to finish before its text is read and its button tapped.
    Wait(0.8);
    // Read before the claim is tapped, as the popup goes away with it.
    std::string first =
        Scenes().FindNode("DailyBonusClaimPopup/Frame/Body/Rewards/Reward0/Amount")->Require<UiText>().text;
    TapNode("DailyBonusClaimPopup/Frame/Body/Buttons/Claim");
    Wait(2);
    return first;
  }

  std::string Journal() {
    // Entries may still be buffered, so they are written out before the file is read.
    Service<ServiceJournal>().Flush();
    return platform.files.Read(Service<ServiceJournal>().Path()).value_or("");
  }

  void RestartAfter(double hours) {
    // Saved, and given two ticks, before the game quits, so that the restarted game finds the
    // present state.
    Player().Save();
    Tick(2);
    Quit();
    // The clock moves while the game is closed: the time counts as time away, not as play.
    platform.clocks.Advance(hours * kHour);
    Restart();
    EnterTown();
    Wait(1.5);
    // Days away bring the return bonus too, which comes first.
    if (contexts().IsPopupOpened("ReturnRewardWindow")) {
      // The return bonus is taken out of the way, or it would keep the daily offer from showing.
      TapNode("ReturnRewardWindow/Frame/Body/Claim");
      Wait(2.5);
    }
  }
};

TEST_F(DailyBonus, ComesByItselfFromLevelTenAndOnlyItsOwnClaimEndsTheDay) {
  EnterTown();
  Reach(9);
  // Waits beyond the pause in Reach, so that a late offer would be caught as well.
  Wait(2);
  EXPECT_FALSE(IsOffered()) << "not below level 10";
  EXPECT_THAT(Journal(), testing::Not(testing::HasSubstr("notif_text_daily")));

  Reach(10);
  ASSERT_TRUE(AwaitOffer());
  EXPECT_THAT(Journal(), testing::HasSubstr("notif_text_daily"));
  EXPECT_EQ(Scenes().FindNode("DailyBonusPopup/Frame/Body/Days/Day1/Title")->Require<UiText>().text, "Today");
  EXPECT_EQ(Scenes().FindNode("DailyBonusPopup/Frame/Body/Days/Day2/Title")->Require<UiText>().text, "Tomorrow");
  EXPECT_EQ(Scenes().FindNode("DailyBonusPopup/Frame/Body/Days/Day3/Title")->Require<UiText>().text, "Day 3");

  // Closed without a claim, it comes again as soon as nothing else is open.
  TapNode("DailyBonusPopup/Frame/Close");
  // The offer has to be seen closed first; otherwise the next wait could be met by the popup that
  // is still on its way out.
  ASSERT_TRUE(WaitFor([] { return !IsOffered(); }, 2));
  ASSERT_TRUE(AwaitOffer());
  AwaitNode("DailyBonusPopup/Frame/Body/Days/Day1/Title");
  EXPECT_EQ(Scenes().FindNode("DailyBonusPopup/Frame/Body/Days/Day1/Title")->Require<UiText>().text, "Today");

  // Another reward window leaves the day as it is.
  Player().ReplacePremiumDailyCompleted(true);
  GameUIEntity& story = contexts().FindOrCreatePopup<BigRewardWindow>();
  story.instance().value.As<BigRewardWindow>()->SetReward({{RewardType::Coin, 5}}, false, "storyline_reward");
  // This grants a reward under another source name, "storyline_reward", which must neither mark
  // the day as claimed nor advance it.
  story.instance().value.As<BigRewardWindow>()->GetReward();
  Wait(2);
  EXPECT_FALSE(IsClaimed());
  EXPECT_EQ(Day(), 0);

  const int coins = Contexts::Coins();
  EXPECT_EQ(ClaimToday(), "x100") << "the first day's gift is the first of the list";
  EXPECT_EQ(Contexts::Coins(), coins + 100);
  EXPECT_TRUE(IsClaimed());
  // The index moves on with the claim and not with the day change, so it already names tomorrow's
  // gift.
  EXPECT_EQ(Day(), 1);
  EXPECT_TRUE(Player().dailyBonusClaimedFinaly().claimedFinalyToday) << "the wheel is told";
  EXPECT_FALSE(Player().premiumDailyCompleted().claimedToday) << "the premium gift is due again";
  // Long enough for a second offer to appear, had the claim not ended the day.
  Wait(3);
  EXPECT_FALSE(IsOffered());
  EXPECT_FALSE(contexts().IsPopupOpened(kClaimPopup));
}

TEST_F(DailyBonus, ChangesDayAtTenAndRunsAWholeWeekAcrossRestarts) {
  EnterTown();
  Reach(10);
  ASSERT_TRUE(AwaitOffer());
  ClaimToday();
  EXPECT_NEAR(HoursToTheDayChange(), 22, 0.01) << "it is noon: the day changes tomorrow at ten";

  // One minute short of the 22 hours from noon to ten o'clock, which checks the last moment of the
  // old day.
  platform.clocks.Advance(22 * kHour - 60);
  Wait(2);
  EXPECT_TRUE(IsClaimed()) << "at 09:59";
  EXPECT_FALSE(IsOffered());
  platform.clocks.Advance(60);
  ASSERT_TRUE(AwaitOffer()) << "at 10:00";
  EXPECT_FALSE(IsClaimed());
  // Still 1: the claim has already advanced the index, and the day change merely clears the
  // claimed flag.
  EXPECT_EQ(Day(), 1);
  ClaimToday();

  // A restart on the same day offers nothing; the next day's start offers the next gift, however long ago.
  RestartAfter(1);
  EXPECT_FALSE(IsOffered());
  for (int day = 2; day < 7; ++day) {
    SCOPED_TRACE(day);
    // Day 4 is reached after 50 hours instead of 24. More than one day change passes in that time,
    // yet the index goes from 3 to 4 as on the other days.
    RestartAfter(day == 4 ? 50 : 24);
    ASSERT_TRUE(AwaitOffer());
    EXPECT_EQ(Day(), day) << "missed days neither skip nor restart the week";
    if (day < 6) {
      ClaimToday();
      continue;
    }
    // The last day is claimed step by step rather than by ClaimToday, because its reward cells
    // have to be looked at while the claim popup is open.
    TapNode("DailyBonusPopup/Frame/Body/Claim");
    AwaitNode("DailyBonusClaimPopup/Frame/Body/Buttons/Claim");
    Wait(0.8);
    // Cells count from zero, so Reward3 is the fourth.
    EXPECT_TRUE(Shows("DailyBonusClaimPopup/Frame/Body/Rewards/Reward3")) << "the last day gives two great gifts";
    TapNode("DailyBonusClaimPopup/Frame/Body/Buttons/Claim");
    Wait(2);
  }
  // The claim at index 6 wraps round to 0 instead of going on to 7.
  EXPECT_EQ(Day(), 0) << "after the seventh day the week begins again";
  RestartAfter(24);
  ASSERT_TRUE(AwaitOffer());
  EXPECT_EQ(Day(), 0);
}

TEST_F(DailyBonus, DoubledByAVideoOnceAndByPremiumBeforeThat) {
  EnterTown();
  // Premium has to be set before the popup is filled, as it changes the amounts that are shown.
  Player().ReplacePremiumData(std::make_shared<PremiumData>(PremiumData{{}, true}));
  Reach(10);
  ASSERT_TRUE(AwaitOffer());
  TapNode("DailyBonusPopup/Frame/Body/Claim");
  AwaitNode("DailyBonusClaimPopup/Frame/Body/Buttons/Claim");
  Wait(0.8);
  const auto& popup = *contexts().GetPopup<DailyBonusClaimPopup>();
  // The first day's 100 coins become 200.
  EXPECT_EQ(popup.RewardsBuffer(), (std::vector<Reward>{{RewardType::Coin, 200}})) << "premium doubles";
  EXPECT_FALSE(Shows("DailyBonusClaimPopup/Frame/Body/Buttons/Double")) << "premium hides the video";

  DailyBonusClaimPopup::DailyDoubledEvent->Raise();
  // The second event must do nothing: 200 becomes 400, not 800.
  DailyBonusClaimPopup::DailyDoubledEvent->Raise();
  Wait(0.5);
  EXPECT_EQ(popup.RewardsBuffer(), (std::vector<Reward>{{RewardType::Coin, 400}})) << "the video doubles once more";
  EXPECT_EQ(Scenes().FindNode("DailyBonusClaimPopup/Frame/Body/Rewards/Reward0/Amount")->Require<UiText>().text,
            "x400");
  const int coins = Contexts::Coins();
  TapNode("DailyBonusClaimPopup/Frame/Body/Buttons/Claim");
  Wait(2);
  EXPECT_EQ(Contexts::Coins(), coins + 400);
}

TEST_F(DailyBonus, TheClaimCreditsEachEntryOnceAndGrantsWhatDoesNotFit) {
  EnterTown();
  // Fewer lives than the full five, so that the refill by the heart reward can be seen.
  Player().ReplaceLives(1);
  const int coins = Contexts::Coins();
  const int slings = Player().boosterData().value->GetInfo(BoosterData::SLINGSHOT_BOOSTER)->Amount.Data();
  GameUIEntity& entity = contexts().FindOrCreatePopup<DailyBonusClaimPopup>();
  auto& popup = *entity.instance().value.As<DailyBonusClaimPopup>();
  // Two coin entries show that equal types are not merged away or dropped, and the slingshots come
  // last, as the entry beyond the popup's cells.
  popup.SetReward({{RewardType::Coin, 100},
                   {RewardType::HeartInf, 90},
                   {RewardType::Coin, 50},
                   {RewardType::RiddlePreboosterInf, 45},
                   {RewardType::Sling, 2}},
                  false, "daily_bonus");
  entity.SetOpen(true);
  Wait(1);
  const auto amount = [](int cell) {
    return Scenes()
        .FindNode(fmt::format("DailyBonusClaimPopup/Frame/Body/Rewards/Reward{}/Amount", cell))
        ->Require<UiText>()
        .text;
  };
  // The 90 of the heart entry is in minutes, and from an hour up the text is split into hours and
  // minutes.
  EXPECT_EQ(amount(1), "+1h 30m");
  EXPECT_EQ(amount(3), "+45m");
  popup.GetReward();
  // A second call, like a double tap, must not pay again: the coins grow by 100 + 50 = 150, not by
  // 300.
  popup.GetReward();
  Wait(2);
  EXPECT_EQ(Contexts::Coins(), coins + 150) << "each coin entry once";
  EXPECT_EQ(Player().boosterData().value->GetInfo(BoosterData::SLINGSHOT_BOOSTER)->Amount.Data(), slings + 2)
      << "the reward without a cell is granted too";
  // The timed heart reward also fills the lives, from 1 to 5.
  EXPECT_EQ(Player().lives().value, 5);
}

TEST_F(DailyBonus, RemindsAtTheDayChangeByTheDevicesClock) {
  // 08:00 on the device, four hours behind the game clock: the day changes today at ten, device time.
  platform.clocks.SetUtcOffsetSeconds(-4 * 3600);
  EnterTown();
  Reach(10);
  ASSERT_TRUE(AwaitOffer());
  // From 08:00 to 10:00 by the device. By the game clock, where it is noon, the change would be 22
  // hours away.
  EXPECT_NEAR(HoursToTheDayChange(), 2, 0.01);
  // The last digit of the seconds is left open, so a reminder up to nine seconds past the hour
  // still matches.
  EXPECT_THAT(Journal(), testing::HasSubstr(R"("at":"2025-06-02 10:00:0)"));
}

TEST_F(DailyBonus, TheDevelopersCanCallItAtAnyLevel) {
  EnterTown();
  Reach(3);
  // Shows that level 3 brings no offer by itself, so the later one is due to the flag.
  EXPECT_FALSE(IsOffered());
  *CheatMenu::DailyBonusCheat = true;
  Reach(3);
  // The result is kept and checked after the flag is cleared. The flag is static and would
  // otherwise stay on for the tests that follow in the same process.
  const bool offered = AwaitOffer();
  *CheatMenu::DailyBonusCheat = false;
  EXPECT_TRUE(offered);
}

// Built on the plain game fixture: the town is not entered, and the test creates the systems it
// needs itself.
class WithoutAGameClock : public GameTest {};

TEST_F(WithoutAGameClock, TheDailyTimersAndPromptsWait) {
  PlayerDataContext& player = contexts().playerData;
  player.ReplaceCurrentMatch3Level(12);
  DailyBonusCooldownSystem daily(contexts());
  FreeDailyCoinsCooldownSystem freeCoins(contexts());
  ReturnRewardSystem returning(contexts());
  // The systems are run by hand, all initialised before the first one executes.
  for (System* system : std::initializer_list<System*>{&daily, &freeCoins, &returning}) system->Initialize();
  for (System* system : std::initializer_list<System*>{&daily, &freeCoins, &returning}) system->Execute();
  Tick(2);
  // The cooldowns must keep their constant default, as an end time cannot be worked out without a
  // clock.
  EXPECT_EQ(player.dailyBonusCooldown().etaTime, LivesCooldownComponent::DataConst);
  EXPECT_EQ(player.freeDailyCoinsCooldown().etaTime, FreeDailyCoinsCooldownComponent::DataConst);
  EXPECT_FALSE(player.dailyBonusClaimed().claimedToday);
  EXPECT_FALSE(player.HasKey(ReturnRewardWindow::kTimerKey));
  // Torn down while the contexts and the systems, which are locals of this test, still exist.
  for (System* system : std::initializer_list<System*>{&daily, &freeCoins, &returning}) system->TearDown();
}

TEST_F(DailyBonus, StandsStillWhileTheGameClockIsGone) {
  EnterTown();
  Reach(10);
  ASSERT_TRUE(AwaitOffer());
  ClaimToday();
  // Remembered before the clock goes, to show that the end time is not moved afterwards.
  const DateTime dayChange = Player().dailyBonusCooldown().etaTime;
  ServerTime::SharedInstance()->GetNode().Destroy();
  Tick(2);
  // Well past the day change, which was at most 24 hours away; with a clock, the next day would
  // have begun.
  platform.clocks.Advance(30 * kHour);
  Wait(3);
  EXPECT_TRUE(IsClaimed()) << "no countdown ends, and none fails, without the clock";
  EXPECT_EQ(Player().dailyBonusCooldown().etaTime, dayChange);
  EXPECT_FALSE(IsOffered());
}

/// The day's change, by the device's clock, on a game clock that runs some hours apart from it.
TEST(DailyBonusDay, ChangesAtTheNextTenOClock) {
  // At 10 sharp the answer is the next day's change, 24 hours on, and not zero. Late in the
  // evening it crosses midnight: from 23:30 it is 10.5 hours.
  const struct {
    double localHour;
    double hoursAhead;
  } cases[] = {{8, 2}, {9.99, 0.01}, {10, 24}, {12, 22}, {23.5, 10.5}};
  const DateTime monday = *DateTime::FromCalendar({.year = 2025, .month = 6, .day = 2});
  // The quarter hour shows that the offset is not rounded to whole hours.
  const TimeSpan apart = TimeSpan::FromHours(-7.25);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.localHour);
    const DateTime local = monday + TimeSpan::FromHours(test.localHour);
    const DateTime game = local + apart;
    // The reset is returned on the game clock. For 08:00 local the game clock reads 00:45, the
    // change at ten local is 02:45 there, and the difference is the expected 2 hours.
    EXPECT_NEAR((DailyBonusCooldownSystem::NextReset(local, game) - game).TotalHours(), test.hoursAhead, 1e-6);
  }
}

}  // namespace
}  // namespace ember
