/*
 * Grants endless boosts and checks how long they then run. A grant is first held as time to add,
 * and a reactive system later turns it into an end moment on the game clock, which is why a tick
 * stands between a grant and a reading. The tests follow that path through sums, sleep, the upper
 * limit, expiry, a restart and a start without a clock. An end moment equal to DataConst marks a
 * boost that does not run.
 */
#include "economy/lives/infinite_boosts.h"

#include "economy/lives/infinite_cooldown_system.h"
#include "economy/reward.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/ui_text.h"
#include "foundation/time/server_time.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

constexpr double kHour = 3600;

class EndlessBoosts : public TownTest {
 public:
  EndlessBoosts() { EnterTown(); }

  static PlayerDataContext& Player() { return contexts().playerData; }
  // Find gives the record of an endless type, and that record points to the PlayerDataContext
  // accessor of its cooldown, which is called here on the player. The result is dereferenced at
  // once, so the type must be one of the endless ones.
  static InfiniteCooldown& Cooldown(RewardType type) {
    return (Player().*InfiniteCooldownSystem::Find(type)->cooldown)();
  }
  /// Hours from now to the boost's end; 0 when it does not run.
  static double HoursLeft(RewardType type) {
    const DateTime end = Cooldown(type).etaTime;
    // The marker is tested before the subtraction, because it is no real moment and would give a
    // meaningless number of hours.
    if (end == InfiniteCooldown::DataConst) return 0;
    return (end - ServerTime::SharedInstance()->Now()).TotalHours();
  }
};

// One reward type for each of the four cooldown systems that are built by hand below.
constexpr RewardType kBoosts[] = {RewardType::HeartInf, RewardType::CrossWithBombPreboosterInf,
                                  RewardType::RiddlePreboosterInf, RewardType::TwoAirplanesInf};

TEST_F(EndlessBoosts, GrantedInOneFrameAddUpAndCountOnce) {
  for (const RewardType type : kBoosts) {
    SCOPED_TRACE(static_cast<int>(type));
    // Three grants reach the same boost before a tick: 1 hour, 2 hours through a Reward, whose
    // amount counts hours, and 30 minutes. Together they make 3.5, so a later grant must add to
    // the waiting time and not replace it.
    EXPECT_TRUE(InfiniteBoosts::Grant(Player(), type, TimeSpan::FromHours(1)));
    Reward{type, 2}.Save();
    EXPECT_TRUE(InfiniteBoosts::Grant(Player(), type, TimeSpan::FromMinutes(30)));
    Tick(2);
    EXPECT_NEAR(HoursLeft(type), 3.5, 0.01);

    // A town loop that is built anew re-sets each boost with what it holds, as the one that runs did at its start.
    InfiniteLivesComponentCooldownSystem lives(contexts());
    InfinitePreBooster1ComponentCooldownSystem first(contexts());
    InfinitePreBooster2ComponentCooldownSystem second(contexts());
    InfinitePreBooster3ComponentCooldownSystem third(contexts());
    for (ReactiveSystem<PlayerDataEntity>* system :
         std::initializer_list<ReactiveSystem<PlayerDataEntity>*>{&lives, &first, &second, &third}) {
      // Initialize marks what the boosts hold as changed and Execute handles it, so a grant that
      // was not used up the first time would be added here again and give more than 3.5.
      system->Initialize();
      system->Execute();
      system->TearDown();
    }
    Tick(2);
    EXPECT_NEAR(HoursLeft(type), 3.5, 0.01) << "what was granted is not added again";
  }
  // The counted kinds, a single heart or a pair of airplanes, have no running time, so Grant
  // refuses them.
  EXPECT_FALSE(InfiniteBoosts::Grant(Player(), RewardType::Heart, TimeSpan::FromHours(1)));
  EXPECT_FALSE(InfiniteBoosts::Grant(Player(), RewardType::TwoAirplanes, TimeSpan::FromHours(1)));
}

TEST_F(EndlessBoosts, GrantedWhileTheTownSleepsBehindALevelCountWhenItWakes) {
  contexts().systemsDeactivateEvent.Raise();
  InfiniteBoosts::Grant(Player(), RewardType::HeartInf, TimeSpan::FromHours(1));
  Tick(2);
  // The grant is kept but not begun: while the systems sleep, no end moment is set, and the full
  // hour is still there after waking.
  EXPECT_EQ(HoursLeft(RewardType::HeartInf), 0);
  contexts().systemsActivateEvent.Raise();
  Tick(2);
  EXPECT_NEAR(HoursLeft(RewardType::HeartInf), 1, 0.01);
}

TEST_F(EndlessBoosts, EndAtMostAHundredHoursAhead) {
  InfiniteBoosts::Grant(Player(), RewardType::HeartInf, TimeSpan::FromHours(99));
  Tick(2);
  // 99 + 5 would be 104 hours, and the end is cut to 100 from now.
  InfiniteBoosts::Grant(Player(), RewardType::HeartInf, TimeSpan::FromHours(5));
  Tick(2);
  EXPECT_NEAR(HoursLeft(RewardType::HeartInf), 100, 0.001);

  InfiniteBoosts::Grant(Player(), RewardType::RiddlePreboosterInf, TimeSpan::FromHours(250));
  Tick(2);
  EXPECT_NEAR(HoursLeft(RewardType::RiddlePreboosterInf), 100, 0.001) << "also the first grant";
}

TEST_F(EndlessBoosts, ShowTheirTimeAndEndWithTheClock) {
  InfiniteBoosts::Grant(Player(), RewardType::CrossWithBombPreboosterInf, TimeSpan::FromHours(2));
  Wait(1.05);
  EXPECT_FALSE(Player().InfPreBooster1Completed);
  EXPECT_EQ(Player().InfPreBooster1FormatTime, "1:59:59");
  EXPECT_TRUE(Player().InfPreBooster2Completed) << "the others do not run";

  // Of the two hours less than a minute is left now. The short waits take about two seconds more,
  // so the text reads 00:5x, and only its tens are compared.
  platform.clocks.Advance(kHour + 59 * 60);
  Wait(1);
  EXPECT_EQ(Player().InfPreBooster1FormatTime.substr(0, 4), "00:5");
  // Another minute carries the clock past the end, and the wait lets the system notice it.
  platform.clocks.Advance(60);
  Wait(1.1);
  EXPECT_TRUE(Player().InfPreBooster1Completed);
  EXPECT_EQ(Cooldown(RewardType::CrossWithBombPreboosterInf).etaTime, InfiniteCooldown::DataConst);
}

TEST_F(EndlessBoosts, ThatRunAcrossARestartGoOnAndThoseThatEndedAreOver) {
  InfiniteBoosts::Grant(Player(), RewardType::HeartInf, TimeSpan::FromHours(2));
  // Half an hour is shorter than the hour the game stays closed, so this boost ends meanwhile,
  // while the two hours above keep one.
  InfiniteBoosts::Grant(Player(), RewardType::TwoAirplanesInf, TimeSpan::FromMinutes(30));
  Tick(2);
  // The ticks before saving turn the grants into end moments, so that these are what is stored.
  Player().Save(DataTypes::Resources);
  Tick(2);
  Quit();
  platform.clocks.Advance(kHour);
  Restart();
  EnterTown();
  Tick(2);

  EXPECT_NEAR(HoursLeft(RewardType::HeartInf), 1, 0.03) << "less the time that the start took";
  // A little under an hour is left, so the text has already dropped its hours part.
  EXPECT_EQ(Scenes().FindNode("Lives/Value")->Require<UiText>().text.substr(0, 3), "59:");
  EXPECT_EQ(Cooldown(RewardType::TwoAirplanesInf).etaTime, InfiniteCooldown::DataConst);
  EXPECT_TRUE(Player().InfPreBooster3Completed);
}

TEST_F(EndlessBoosts, WriteTheirTimeInHoursOnlyFromAnHourOn) {
  const struct {
    TimeSpan remaining;
    const char* text;
  } cases[] = {
      {TimeSpan::FromSeconds(9 * 60 + 5), "09:05"}, {TimeSpan::FromSeconds(59 * 60 + 59), "59:59"},
      {TimeSpan::FromHours(1), "1:00:00"},          {TimeSpan::FromSeconds(3600 + 30), "1:00:30"},
      {TimeSpan::FromHours(100), "100:00:00"},
  };
  // The hours are written without padding and appear from 3600 seconds on: 59:59 is followed by
  // 1:00:00, and 100 hours keep all three digits.
  for (const auto& c : cases) EXPECT_EQ(InfiniteCooldownSystem::FormatRemaining(c.remaining), c.text);
}

// Built on GameTest and not TownTest, so no town is entered and the game clock is missing until
// the test starts it.
class EndlessBoostsBeforeTheClock : public GameTest {};

TEST_F(EndlessBoostsBeforeTheClock, WaitForItAndThenCountOnce) {
  PlayerDataContext& player = contexts().playerData;
  InfinitePreBooster2ComponentCooldownSystem system(contexts());
  system.Initialize();
  InfiniteBoosts::Grant(player, RewardType::RiddlePreboosterInf, TimeSpan::FromHours(3));
  system.Execute();
  // Without a clock there is no now to count from, so the boost gets no end and still reads as
  // completed, while the grant stays held.
  EXPECT_EQ(player.infinitePreBooster2Cooldown().etaTime, InfiniteCooldown::DataConst);
  EXPECT_TRUE(player.InfPreBooster2Completed);

  ServerTime& clock = StartClock();
  // The second Initialize brings the held grant up again now that a clock exists. The result is 3
  // hours and not 6, so the first pass had used up or doubled nothing.
  system.Initialize();
  system.Execute();
  EXPECT_NEAR((player.infinitePreBooster2Cooldown().etaTime - clock.Now()).TotalHours(), 3, 0.01);
  system.TearDown();
}

}  // namespace
}  // namespace ember
