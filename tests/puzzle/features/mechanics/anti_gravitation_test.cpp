/*
 * Builds gravity maps from the flags of a level's cells and checks what they do to the slots and
 * to falling. Setup() reads one entry per cell and writes each slot's FallingSides, so the grid
 * has to exist before it. Falling then takes the map through SetGravityMap() and moves chips by
 * those sides. Each test sets up its own map.
 */
#include "puzzle/features/mechanics/anti_gravitation.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "puzzle/rules/pipeline/falling.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {
namespace {

using Sides = std::vector<Side>;

// Falling needs a level rule to be constructed. This one does nothing and reports that there are
// moves.
class StillRule final : public LevelRule {
 public:
  void Control(bool, bool, bool, Vec2, bool) override {}
  bool IsThereAnyMoves() override { return true; }
};

class GravityMap : public BoardTest {
 public:
  GravityMap() : map(Node::Create("Gravity").Add<AntiGravitation>()) {}

  /// An entry for `cell` that sets each named flag.
  static SlotExtension Entry(Vec2i cell, std::initializer_list<const char*> flags) {
    SlotExtension entry(cell);
    // A flag is set by the value 1; flags that are not named get no parameter at all.
    for (const char* flag : flags) entry[flag].Float = 1;
    return entry;
  }

  AntiGravitation& map;
};

TEST_F(GravityMap, EachCellFallsByTheSidesItSetsWithTheirDiagonalsUnlessRestricted) {
  struct Case {
    std::initializer_list<const char*> flags;
    Sides fallingSides;
    Side direction;
  };
  // Each straight side brings its two diagonals, so Left with Bottom gives six sides and
  // BottomLeft twice. DiagonalRestrict leaves the straight side alone. The cell without flags
  // falls nowhere, yet its direction is still Bottom.
  const Case cases[] = {
      {{"Left", "Bottom"},
       {Side::Left, Side::TopLeft, Side::BottomLeft, Side::Bottom, Side::BottomLeft, Side::BottomRight},
       Side::Left},
      {{"Top", "DiagonalRestrict"}, {Side::Top}, Side::Top},
      {{"Right"}, {Side::Right, Side::TopRight, Side::BottomRight}, Side::Right},
      {{}, {}, Side::Bottom},
  };
  MakeGrid(4, 1);
  LevelExtensionInfo info;
  for (int x = 0; x < 4; ++x) info._slotParameters.push_back(Entry({x, 0}, cases[x].flags));
  map.Setup(info);

  ASSERT_TRUE(map.Initialized());
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(At(x, 0).FallingSides, cases[x].fallingSides) << x;
    EXPECT_EQ(AntiGravitation::GetDirection({x, 0}), cases[x].direction) << x;
  }
  EXPECT_EQ(map.GravityMap(), (Sides{Side::Left, Side::TopLeft, Side::BottomLeft, Side::Bottom, Side::BottomRight,
                                     Side::Top, Side::Right, Side::TopRight}))
      << "each side once, in the order it first appears";

  // Gravity falls by the straight sides of the map, in its order.
  StillRule& rule = Node::Create("Rule").Add<StillRule>();
  Falling falling(rule);
  falling.SetGravityMap(&map);
  EXPECT_EQ(falling.StraightMap(), (Sides{Side::Left, Side::Bottom, Side::Top, Side::Right}));

  // The map goes with the extension that set it up.
  map.Kill();
  EXPECT_EQ(AntiGravitation::GetDirection({0, 0}), Side::Bottom);
  falling.SetGravityMap(&map);
  // Once the map is killed, handing it over again leaves only the ordinary fall downwards.
  EXPECT_EQ(falling.StraightMap(), Sides{Side::Bottom});
}

TEST_F(GravityMap, AMapThatLeavesCellsInPlayOutIsLeftAsideAsAWhole) {
  MakeGrid(2, 1);
  LevelExtensionInfo info;
  // One entry for two cells is too few: even the cell that has an entry keeps the ordinary sides.
  info._slotParameters.push_back(Entry({0, 0}, {"Top"}));
  map.Setup(info);
  EXPECT_FALSE(map.Initialized());
  EXPECT_EQ(At(0, 0).FallingSides, (Sides{Side::Bottom, Side::BottomLeft, Side::BottomRight}));
  EXPECT_EQ(AntiGravitation::GetDirection({0, 0}), Side::Bottom);

  // Enough entries, one of them for a cell out of play: the cell in play without one falls nowhere.
  info._slotParameters = {Entry({0, 0}, {"Top"}), Entry({5, 5}, {"Top"})};
  // Two entries for two cells are enough in number, although one names a cell outside the grid, so
  // this map is taken.
  map.Setup(info);
  ASSERT_TRUE(map.Initialized());
  EXPECT_EQ(At(0, 0).FallingSides, (Sides{Side::Top, Side::TopLeft, Side::TopRight}));
  EXPECT_TRUE(At(1, 0).FallingSides.empty());
  // A cell that falls nowhere still answers Bottom when asked for its direction.
  EXPECT_EQ(AntiGravitation::GetDirection({1, 0}), Side::Bottom);
}

TEST_F(GravityMap, ChipsFallUpwardsWhereTheMapSaysSo) {
  MakeGrid(1, 3);
  LevelExtensionInfo info;
  for (int y = 0; y < 3; ++y) info._slotParameters.push_back(Entry({0, y}, {"Top"}));
  map.Setup(info);
  StillRule& rule = Node::Create("Rule").Add<StillRule>();
  Falling falling(rule);
  falling.SetGravityMap(&map);
  TestChip& chip = Place<TestChip>(0, 0);
  // Rows count upwards from 0, so the chip starts in the lowest cell and its way leads over (0, 1)
  // to (0, 2).
  EXPECT_FALSE(falling.TryMove(At(0, 0), Side::Bottom, false));
  EXPECT_TRUE(falling.TryMove(At(0, 0), Side::Top, false));
  EXPECT_EQ(At(0, 1).Chip(), &chip);
  EXPECT_EQ(At(0, 2).ExpectedChip.Get(), &chip) << "the way on upwards is reserved";
  // The empty top cell can expect a chip, because the one at (0, 1) falls towards it.
  EXPECT_TRUE(falling.CanBeOccupiedByStrightMove(&At(0, 2)));
}

TEST_F(GravityMap, TwoCellsThatFallTowardsEachOtherAreNoWayIntoEither) {
  MakeGrid(2, 1);
  LevelExtensionInfo info;
  // Without diagonals (0, 0) falls only to the right and (1, 0) only to the left, so each is the
  // only cell that could fill the other.
  info._slotParameters = {Entry({0, 0}, {"Right", "DiagonalRestrict"}), Entry({1, 0}, {"Left", "DiagonalRestrict"})};
  map.Setup(info);
  ASSERT_TRUE(map.Initialized());
  StillRule& rule = Node::Create("Rule").Add<StillRule>();
  Falling falling(rule);
  falling.SetGravityMap(&map);
  // Each empty cell asks the other whether a chip will come, which asks back: the question must end, with no.
  EXPECT_FALSE(falling.CanBeOccupiedByStrightMove(&At(0, 0)));
  EXPECT_FALSE(falling.CanBeOccupiedByStrightMove(&At(1, 0)));
}

}  // namespace
}  // namespace ember
