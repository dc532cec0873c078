/*
 * The tests move the fake device clock, let time pass, restart or reboot, and compare ServerTime
 * with the time expected. The clock follows elapsed time rather than the device's date until a
 * reboot, after which it takes the device's time again.
 */
#include "foundation/time/server_time.h"

#include "support/game/game_test.h"

namespace ember {
namespace {

constexpr std::int64_t kDayMilliseconds = 86'400'000;
/// Half a step of the stored float.
constexpr double kCarrySeconds = 66;

class GameClock : public GameTest {
 public:
  void MoveDeviceClockADayAhead() {
    platform.clocks.SetUnixMilliseconds(platform.clocks.UnixMilliseconds() + kDayMilliseconds);
  }
};

TEST_F(GameClock, IgnoresTheDeviceClockWhileRunning) {
  EXPECT_FALSE(ServerTime::SharedInstance());
  const DateTime start = StartClock().Now();
  EXPECT_EQ(start, DateTime::UtcNow());

  MoveDeviceClockADayAhead();
  // The clock has to outlive a change of scene.
  LoadSceneText(R"({"nodes": []})");
  platform.clocks.Advance(90);
  EXPECT_NEAR((ServerTime::SharedInstance()->Now() - start).TotalSeconds(), 90, 0.1);
}

TEST_F(GameClock, IgnoresTheDeviceClockBetweenRuns) {
  for (const double secondsAway : {600.0, 0.0}) {
    const DateTime before = StartClock().Now();
    Quit();
    // Moved only after Quit, so the running game never sees the change.
    MoveDeviceClockADayAhead();
    platform.clocks.Advance(secondsAway);
    Restart();
    EXPECT_NEAR((StartClock().Now() - before).TotalSeconds(), secondsAway, kCarrySeconds);
  }
}

TEST_F(GameClock, FollowsTheDeviceAfterARebootHoweverLongAgo) {
  // About fourteen hours of uptime must be recognised as a reboot just as ten seconds are.
  for (const double uptimeSeconds : {10.0, 50'000.0}) {
    StartClock();
    Quit();
    MoveDeviceClockADayAhead();
    platform.clocks.Reboot();
    platform.clocks.Advance(uptimeSeconds);
    Restart();
    EXPECT_EQ(StartClock().Now(), DateTime::UtcNow());
  }
}

TEST_F(GameClock, ANewerClockTakesOverWithoutAJump) {
  const DateTime start = StartClock().Now();
  EXPECT_EQ(StartClock().Now(), start);
  Tick();
  // The older clock is gone after the Tick.
  EXPECT_EQ(Scenes().FindAll<ServerTime>().size(), 1);
}

TEST_F(GameClock, CountsWholeMillisecondsSince1970) {
  EXPECT_EQ(ServerTime::FromUnixTimeMs(kDayMilliseconds).Format("yyyy-MM-dd HH:mm"), "1970-01-02 00:00");
  // 19'999 ticks are 1.9999 ms, and the fraction is cut towards zero on both sides of 1970: 1 and
  // -1, not -2.
  EXPECT_EQ(ServerTime::ToUnixTimeMs(ServerTime::Epoch + TimeSpan::FromTicks(19'999)), 1);
  EXPECT_EQ(ServerTime::ToUnixTimeMs(ServerTime::Epoch - TimeSpan::FromTicks(19'999)), -1);
}

}  // namespace
}  // namespace ember
