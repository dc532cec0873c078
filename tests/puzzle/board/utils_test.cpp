/*
 * Checks the small helpers of the board: conversion between grid and world, picking and swapping
 * items, text, easing curves, number ranges and two timers. Most are plain functions tested with
 * fixed values. The timers run in a board fixture, one on a clock moved by hand and the other on
 * waited time.
 */
#include "puzzle/board/utils/utils.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "platform/headless/headless_platform.h"
#include "puzzle/board/utils/delayed_access.h"
#include "puzzle/board/utils/easing_functions.h"
#include "puzzle/board/utils/ranges.h"
#include "puzzle/board/utils/wait_with_delay.h"

namespace ember {
namespace {

TEST(PuzzleUtils, GridAndWorldPlacesMeetAtCellCentres) {
  EXPECT_EQ(Utils::SlotPosToTransformPos({0, 0}), Vec2(0.5f, 0.5f));
  // Taking off the half cell leaves (0.5, 1.5), which rounds to the even numbers 0 and 2.
  EXPECT_EQ(Utils::TransformPosToSlotPos({1.0f, 2.0f}), Vec2i(0, 2)) << "halves go to the even cell";
  // Four-way distance adds the axes, 2 + 1; eight-way distance takes the longer one, 2.
  EXPECT_EQ(Utils::FourSideDistanceTo({0, 0}, {2, -1}), 3);
  EXPECT_EQ(Utils::EightSideDistanceTo({0, 0}, {2, -1}), 2);
  // (0.6, 0.8) has a length of 1, so the limit itself still counts as within.
  EXPECT_TRUE(Utils::DistanceIsLessThen({0.6f, 0.8f}, 1));
  EXPECT_FALSE(Utils::DistanceIsLessThen({0.8f, 0.8f}, 1));
  EXPECT_EQ(Utils::ParseVector2Int("at (3, -1)"), Vec2i(3, -1));
  EXPECT_THROW(Utils::ParseVector2Int("3,-1"), std::invalid_argument);
}

TEST(PuzzleUtils, TheFirstOfEqualScoresWins) {
  const std::vector<std::pair<char, int>> items{{'a', 3}, {'b', 5}, {'c', 5}};
  const auto score = [](const std::pair<char, int>& item) { return item.second; };
  using Item = std::pair<char, int>;
  EXPECT_EQ(Utils::GetMax<Item>(items, score).value().first, 'b');
  EXPECT_EQ(Utils::GetMin<Item>(items, score).value().first, 'a');
  EXPECT_FALSE(Utils::GetMaxByFloat<int>({1}, [](int) { return -3e9f; })) << "nothing scores above the floor";
  EXPECT_EQ(Utils::Swap<int>({1, 2, 3}, 0, 2), (std::vector<int>{3, 2, 1}));
  EXPECT_THROW(Utils::Swap<int>({1}, 0, 1), std::out_of_range);
}

TEST(PuzzleUtils, Text) {
  EXPECT_EQ(Utils::NameFormat("SimpleChip"), "Simple Chip");
  EXPECT_EQ(Utils::NameFormat("ASlotContent", "A", "Content", false), "Slot");
  // The codes of a and b are 97 and 98, so the factors 98 and 99 are the codes plus one. The sum
  // is 19502.
  EXPECT_EQ(Utils::CheckSum("ab"), 1 * 1 * 98 + 2 * 98 * 99);
  // Angles are in degrees and not negative: straight down is 270, not -90.
  EXPECT_EQ(Utils::Angle({0, -1}), 270);
  EXPECT_NEAR(Utils::Rotate({1, 0}, 90).y, 1, 1e-6);
}

TEST(Easing, EndsAndMiddles) {
  for (float (*ease)(float) :
       {EasingFunctions::EaseInOutQuad, EasingFunctions::EaseOutCubic, EasingFunctions::EaseInOutQuart,
        EasingFunctions::EaseInOutQuint, EasingFunctions::EaseOutElastic, EasingFunctions::EaseInOutElastic}) {
    EXPECT_NEAR(ease(0), 0, 1e-5);
    EXPECT_NEAR(ease(1), 1, 1e-5);
  }
  // The first half is 2 * 0.25 * 0.25 = 0.125, and the second mirrors it: 1 - 0.125 = 0.875.
  EXPECT_FLOAT_EQ(EasingFunctions::EaseInOutQuad(0.25f), 0.125f);
  EXPECT_FLOAT_EQ(EasingFunctions::EaseInOutQuad(0.75f), 0.875f);
  // Input past the end is held at the end value.
  EXPECT_FLOAT_EQ(EasingFunctions::EaseInOutElastic(2), 1);
}

TEST(Ranges, ParseOrderAndRound) {
  const FloatRange floats = FloatRange::Parse("(0.5,2)");
  EXPECT_EQ(floats.Min, 0.5f);
  EXPECT_EQ(floats.Max, 2);
  EXPECT_THROW(FloatRange::Parse("(-1,2)"), std::invalid_argument);
  // Unclamped, this would give 0.5 + 2 * 1.5 = 3.5.
  EXPECT_EQ(floats.Lerp(2), 2);

  // Bounds given in reverse are sorted for Min, Count and Values, but the text keeps the order
  // given. Both ends belong to the range, so 2 to 5 counts 4.
  const IntRange ints(5, 2);
  EXPECT_EQ(ints.Min(), 2);
  EXPECT_EQ(ints.Count(), 4);
  EXPECT_EQ(ints.Values(), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(ints.ToString(), "(5,2)");
  EXPECT_EQ(IntRange(0, 3).Lerp(0.5f), 2) << "1.5 rounds to the even 2";
  EXPECT_EQ(IntRange::Parse("(1,4)").Max(), 4);
}

class TimedUtils : public BoardTest {};

TEST_F(TimedUtils, TheGateOpensOncePerSpanOfTheWallClock) {
  DelayedAccess gate(0.05f, false);
  EXPECT_TRUE(gate.GetAccess());
  platform.clocks.Advance(0.01);
  EXPECT_FALSE(gate.GetAccess());
  // 0.06 has now passed since the access that was granted, more than the span of 0.05.
  platform.clocks.Advance(0.05);
  EXPECT_TRUE(gate.GetAccess());
  gate.Break();
  EXPECT_TRUE(gate.GetAccess());
}

TEST_F(TimedUtils, TheDelayCountsFromTheLastTimeTheConditionTurnedTrue) {
  bool condition = true;
  WaitWithDelay wait([&] { return condition; }, 0.25f);
  EXPECT_TRUE(wait.KeepWaiting());
  Wait(0.1);
  condition = false;
  // This call lets the wait notice that the condition dropped; the next one starts the delay anew.
  EXPECT_TRUE(wait.KeepWaiting());
  condition = true;
  EXPECT_TRUE(wait.KeepWaiting());
  Wait(0.2);
  // 0.3 has passed since the start, but only 0.2 since the condition turned true again, which is
  // short of 0.25.
  EXPECT_TRUE(wait.KeepWaiting());
  Wait(0.1);
  EXPECT_FALSE(wait.KeepWaiting());
}

}  // namespace
}  // namespace ember
