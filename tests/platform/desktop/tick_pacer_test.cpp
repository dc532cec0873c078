/*
 * Feeds a TickPacer made-up durations and counts the ticks it returns, so nothing here waits on a
 * real clock. The rate tests allow one tick of difference over ten simulated seconds, as the last
 * tick may fall on either side of the end.
 */
#include "platform/desktop/tick_pacer.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

TEST(TickPacer, GivesSixtyTicksASecondAtAnyPictureRate) {
  for (const int picturesPerSecond : {7, 30, 50, 59, 60, 61, 144, 1000}) {
    TickPacer pacer;
    int ticks = 0;
    for (int picture = 0; picture < 10 * picturesPerSecond; ++picture) ticks += pacer.TicksDue(1.0 / picturesPerSecond);
    EXPECT_NEAR(ticks, 600, 1) << picturesPerSecond;
  }
}

TEST(TickPacer, PacesPicturesAtAFrameRateOfItsOwn) {
  struct Case {
    int perSecond;
    int roundsPerSecond;
  };
  for (const auto [perSecond, roundsPerSecond] : {Case{30, 60}, Case{30, 144}, Case{24, 60}, Case{90, 240}}) {
    TickPacer pacer(perSecond);
    int steps = 0;
    for (int round = 0; round < 10 * roundsPerSecond; ++round) steps += pacer.TicksDue(1.0 / roundsPerSecond);
    EXPECT_NEAR(steps, 10 * perSecond, 1) << perSecond << " at " << roundsPerSecond;
  }
  // A loop that sleeps until the next step wakes when it is due, not at the next tick.
  TickPacer pacer(30);
  EXPECT_EQ(pacer.TicksDue(pacer.SecondsToNextTick() / 2), 0);
  EXPECT_EQ(pacer.TicksDue(pacer.SecondsToNextTick()), 1);
}

TEST(TickPacer, GivesEachJitteryPictureOfASixtyHertzMonitorOneTick) {
  TickPacer pacer;
  for (int picture = 0; picture < 100; ++picture) {
    // The pictures last about 14.7 and 18.7 ms in turn. Comparing the summed time strictly with
    // 16.7 ms would give the first picture no tick.
    ASSERT_EQ(pacer.TicksDue(1.0 / 60 + (picture % 2 == 0 ? -0.002 : 0.002)), 1) << picture;
  }
}

TEST(TickPacer, DoesNotMakeUpForAStall) {
  TickPacer pacer;
  EXPECT_EQ(pacer.TicksDue(3600), TickPacer::kMostTicksPerPicture);
  EXPECT_EQ(pacer.TicksDue(0), 0);
  // An hour at sixty ticks a second is 216,000 ticks; what exceeds the limit is dropped, so one
  // full interval then gives a single tick.
  EXPECT_EQ(pacer.TicksDue(pacer.SecondsToNextTick()), 1);
}

}  // namespace
}  // namespace ember
