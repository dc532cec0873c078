/*
 * Checks the board's small geometry types: directions around a cell, rectangles of cells, and
 * pairs whose ends are interchangeable. The tests call the static functions of `SideExtension` or
 * build values in place, so they need no scene and share no state. Much of the weight is on odd
 * input, such as the null side, numbers outside the enumeration and an area without width.
 */
#include <stdexcept>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "puzzle/board/grid/area.h"
#include "puzzle/board/grid/pair.h"
#include "puzzle/board/grid/side.h"

namespace ember {
namespace {

using S = SideExtension;

// Counting Right as 0 and on through Top, 2, to BottomRight, 7, side plus steps wraps modulo
// eight. The wrap has to floor: Right by -1 must give 7, where the C++ remainder would leave -1.
TEST(Sides, RotateByFlooredStepsAndNullCountsAsMinusOne) {
  struct Case {
    Side side;
    int steps;
    Side expected;
  };
  for (const Case& c : {Case{Side::Left, 5, Side::TopRight}, Case{Side::Right, -1, Side::BottomRight},
                        Case{Side::Top, -10, Side::Right}, Case{Side::Null, 0, Side::BottomRight},
                        Case{Side::Null, 1, Side::Right}, Case{Side::BottomRight, 9, Side::Right}}) {
    EXPECT_EQ(S::RotateSide(c.side, c.steps), c.expected) << static_cast<int>(c.side) << " by " << c.steps;
  }
  EXPECT_EQ(S::MirrorSide(Side::Null), Side::TopLeft);
  EXPECT_EQ(S::OppositeSide(Side::Null), Side::Null);
  for (const Side side : S::AllSides) EXPECT_EQ(S::OppositeSide(S::OppositeSide(side)), side);
  EXPECT_EQ(S::OppositeSide(Side::TopLeft), Side::BottomRight);
}

TEST(Sides, ValuesOutsideTheTableAnswerNeutrallyOrFail) {
  const auto eight = static_cast<Side>(8);
  EXPECT_THROW(S::OppositeSide(eight), std::out_of_range);
  EXPECT_THROW(S::OppositeSide(static_cast<Side>(-2)), std::out_of_range);
  EXPECT_EQ(S::X(eight), 0);
  EXPECT_EQ(S::Cos(eight), 0);
  EXPECT_EQ(S::Horizontal(eight), Side::Null);
  // Eight steps of 45 degrees, not wrapped to 0; null does not follow that sum, which would give
  // -45.
  EXPECT_EQ(S::ToAngle(eight), 360);
  EXPECT_EQ(S::ToAngle(Side::Null), 0);
  EXPECT_TRUE(S::Adjacent(Side::Null).empty());
}

TEST(Sides, ComponentsDirectionsAndNeighbours) {
  EXPECT_EQ(S::ToVector2Int(Side::TopLeft), Vec2i(-1, 1));
  EXPECT_EQ(S::Sin(Side::BottomRight), -0.7071f);
  EXPECT_EQ(S::ToSide({0, 0}), Side::Bottom);
  EXPECT_EQ(S::ToSide({0, 7}), Side::Top);
  EXPECT_EQ(S::ToSide({-3, 0}), Side::Left);
  // The signs decide, not the nearest angle: (5, 1) lies much closer to Right.
  EXPECT_EQ(S::ToSide({5, 1}), Side::TopRight);
  EXPECT_EQ(S::Vertical(Side::TopLeft), Side::Top);
  EXPECT_EQ(S::Horizontal(Side::Top), Side::Null);
  EXPECT_EQ(S::Adjacent(Side::BottomLeft), (std::vector<Side>{Side::Bottom, Side::Left}));
  EXPECT_TRUE(S::IsStraight(Side::Bottom));
  EXPECT_FALSE(S::IsStraight(Side::Null));
}

TEST(Sides, StraightOnesGoFirstInReverseOrder) {
  EXPECT_EQ(S::ReorderStrightFirst({Side::TopRight, Side::Top, Side::BottomLeft, Side::Right}),
            (std::vector<Side>{Side::Right, Side::Top, Side::TopRight, Side::BottomLeft}));
  EXPECT_EQ(S::ReorderStrightFirst({Side::Null, Side::Bottom}), (std::vector<Side>{Side::Bottom, Side::Null}));
  EXPECT_TRUE(S::ReorderStrightFirst({}).empty());
}

TEST(Areas, BoundsAreInclusiveCells) {
  const Area one;
  EXPECT_TRUE(one.Contains(Vec2i(0, 0)));
  EXPECT_FALSE(one.Contains(Vec2i(1, 0)));
  EXPECT_EQ(one.ToString(), "position:(0, 0) size:(1, 1)");
  EXPECT_FALSE(Area({0, 0}, {0, 3}).Contains(Vec2i(0, 0))) << "no width, no cells";

  const Area area({2, 3}, {3, 2});
  // The last cell inside, not the edge beyond: 2 + 3 - 1 = 4 across and 3 + 2 - 1 = 4 up.
  EXPECT_EQ(area.Right(), 4);
  EXPECT_EQ(area.Up(), 4);
  EXPECT_TRUE(area.IsItIntersect(Area({4, 4})));
  EXPECT_FALSE(area.IsItIntersect(Area({5, 4})));
  EXPECT_TRUE(area.Contains(Area({3, 3}, {2, 2})));
  EXPECT_EQ(area.GetClone(), area);
  EXPECT_NE(area, Area({2, 3}));
}

TEST(Pairs, IgnoreWhichEndIsWhich) {
  const Pair<std::string> ab("a", "b");
  EXPECT_EQ(ab, Pair<std::string>("b", "a"));
  // The set below looks by hash before it compares, so equal pairs must hash alike.
  EXPECT_EQ(ab.Hash(), Pair<std::string>("b", "a").Hash());
  EXPECT_NE(Pair<std::string>("a", "a"), ab);
  EXPECT_TRUE(ab.Equals("b", "a"));
  const std::unordered_set<Pair<std::string>> table{ab};
  EXPECT_TRUE(table.contains(Pair<std::string>("b", "a")));
}

}  // namespace
}  // namespace ember
