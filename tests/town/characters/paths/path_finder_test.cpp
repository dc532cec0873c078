/*
 * Checks the search for a way across a cost grid, on small maps drawn as text. A search gives the
 * cells from start to goal with both ends included; when the goal cannot be reached it falls back
 * to a cell beside it or to a straight line through the walls. That line is then cleaned of
 * blocked cells, so neighbours in a path need not touch. The last tests take the parts alone: the
 * clean-up, the bounded search, the single step and the open list.
 */
#include "town/characters/paths/path_finder.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "town/characters/paths/grid_data.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// A grid drawn row by row from y = 0 up: '.' is free, '#' blocked, '5' costs exactly 50.
GridData Drawn(const std::vector<std::string>& rows) {
  // The first row sets the width, so there must be at least one row and all rows must be equally
  // long.
  GridData grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (int y = 0; y < grid.Height; ++y) {
    for (int x = 0; x < grid.Width; ++x) {
      const char cell = rows[y][x];
      grid.SetValue(x, y, cell == '#' ? GridData::kBlocked : cell == '5' ? PathFinder::kWall : GridData::kFree);
    }
  }
  return grid;
}

// Counts the eight cells around a, diagonals included, but not a itself.
bool Adjacent(Vec2i a, Vec2i b) { return a != b && std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

TEST(PathFinder, WalksAStraightLineOverOpenGround) {
  const GridData grid = Drawn({"......", "......", "......"});
  EXPECT_THAT(PathFinder::FindPath(grid, {0, 0}, {3, 0}),
              ElementsAre(Vec2i(0, 0), Vec2i(1, 0), Vec2i(2, 0), Vec2i(3, 0)));
  // A diagonal is a single step, so (2, 2) takes two steps and not four.
  EXPECT_THAT(PathFinder::FindPath(grid, {0, 0}, {2, 2}), ElementsAre(Vec2i(0, 0), Vec2i(1, 1), Vec2i(2, 2)));
}

TEST(PathFinder, AStartThatIsTheGoalIsTheWholePathEvenOnAWall) {
  const GridData grid = Drawn({"#"});
  EXPECT_THAT(PathFinder::FindPath(grid, {0, 0}, {0, 0}), ElementsAre(Vec2i(0, 0)));
}

TEST(PathFinder, GoesRoundAWallOnFreeCellsOnly) {
  const GridData grid = Drawn({
      ".......",
      "...#...",
      "...#...",
      "...#...",
      ".......",
  });
  // The wall closes column 3 in rows 1 to 3, and the ways through row 0 and row 4 are equally
  // good. The test therefore checks what must hold for either of them and names no exact cells.
  const CellPath path = PathFinder::FindPath(grid, {1, 2}, {5, 2});
  // Stops here on a short path, because front() and back() need at least one cell.
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path.front(), Vec2i(1, 2));
  EXPECT_EQ(path.back(), Vec2i(5, 2));
  for (size_t i = 0; i < path.size(); ++i) {
    EXPECT_EQ(grid.GetValue(path[i].x, path[i].y), GridData::kFree) << i;
    if (i > 0) {
      EXPECT_TRUE(Adjacent(path[i - 1], path[i])) << i;
    }
  }
}

TEST(PathFinder, CutsBetweenTwoWallsThatTouchAtACorner) {
  const GridData grid = Drawn({
      ".#.",
      "#..",
      "...",
  });
  // Both side neighbours of the start, (1, 0) and (0, 1), are blocked, yet the diagonal between
  // them is allowed.
  EXPECT_THAT(PathFinder::FindPath(grid, {0, 0}, {1, 1}), ElementsAre(Vec2i(0, 0), Vec2i(1, 1)));
}

TEST(PathFinder, SettlesForTheNearestNeighbourOfAGoalOnAWall) {
  const GridData grid = Drawn({
      ".....",
      ".....",
      "..#..",
      ".....",
  });
  const CellPath path = PathFinder::FindPath(grid, {0, 2}, {2, 2});
  // The path ends beside the goal, so a caller must read its last cell to know where the walk
  // stops.
  EXPECT_EQ(path.back(), Vec2i(1, 2));
  for (const Vec2i& cell : path) EXPECT_EQ(grid.GetValue(cell.x, cell.y), GridData::kFree);
}

TEST(PathFinder, WithNothingNearTheGoalReachableHeadsStraightThroughTheWallsOverFreeCells) {
  // The goal sits in a closed room of three cells across, so no reachable cell is nearer than 2.
  const GridData grid = Drawn({
      ".........",
      "....#####",
      "....#...#",
      "....#...#",
      "....#...#",
      "....#####",
  });
  // This path ends on the goal itself, unlike one to a goal standing on a wall. The room is
  // closed, so the path has to skip at least one wall cell and two neighbours in it lie further
  // than one step apart.
  const CellPath path = PathFinder::FindPath(grid, {0, 3}, {6, 3});
  EXPECT_EQ(path.front(), Vec2i(0, 3));
  EXPECT_EQ(path.back(), Vec2i(6, 3));
  for (const Vec2i& cell : path) EXPECT_LT(grid.GetValue(cell.x, cell.y), PathFinder::kLeftOut);
  EXPECT_THAT(path, testing::Not(testing::Contains(Vec2i(4, 3))));
}

TEST(PathFinder, AWalledInStartLeavesThroughTheWallsWithoutStandingOnThem) {
  const GridData grid = Drawn({
      ".......",
      ".###...",
      ".#.#...",
      ".###...",
      ".......",
  });
  const CellPath path = PathFinder::FindPath(grid, {2, 2}, {5, 2});
  // The straight line runs (2, 2), (3, 2), (4, 2), (5, 2). The clean-up drops the wall at (3, 2),
  // which leaves a step two cells long.
  EXPECT_THAT(path, ElementsAre(Vec2i(2, 2), Vec2i(4, 2), Vec2i(5, 2)));
}

TEST(PathFinder, ACellOfCostFiftyIsAWallToTheSearchButStaysInAPath) {
  // The search will not enter the middle cell, so the straight line is used. The clean-up keeps a
  // cost of 50, where a '#' in its place would be dropped.
  const GridData grid = Drawn({"#####", "#.5.#", "#####"});
  EXPECT_THAT(PathFinder::FindPath(grid, {1, 1}, {3, 1}), ElementsAre(Vec2i(1, 1), Vec2i(2, 1), Vec2i(3, 1)));
}

TEST(PathFinder, TheCleanUpNeverLeavesAPathEmpty) {
  const GridData grid = Drawn({"###"});
  // All three cells are blocked, and the last one is kept so that the walker still has a target.
  // When some cells are free, as in the next check, just the blocked one goes.
  EXPECT_THAT(PathFinder::CheckPath(grid, {{0, 0}, {1, 0}, {2, 0}}), ElementsAre(Vec2i(2, 0)));
  EXPECT_THAT(PathFinder::CheckPath(Drawn({".#."}), {{0, 0}, {1, 0}, {2, 0}}), ElementsAre(Vec2i(0, 0), Vec2i(2, 0)));
}

TEST(PathFinder, TheBoundedSearchGivesUpWhenItsLimitIsUsed) {
  const GridData grid = Drawn({"..........", ".........."});
  // The goal is nine steps away, so a limit of 3 runs out first. This overload then gives no value
  // at all and does not fall back to a straight line.
  EXPECT_FALSE(PathFinder::FindPath(grid, {0, 0}, {9, 0}, MovementPatterns::Full(), 3).has_value());
  EXPECT_THAT(PathFinder::FindPath(grid, {0, 0}, {3, 0}, MovementPatterns::LateralOnly(), 100).value(),
              ElementsAre(Vec2i(0, 0), Vec2i(1, 0), Vec2i(2, 0), Vec2i(3, 0)));
}

TEST(PathFinder, StepsAreOneCellInSomeDirection) {
  // No movement and too long a movement are told apart by the kind of exception.
  EXPECT_THROW(Offset(0, 0), std::invalid_argument);
  EXPECT_THROW(Offset(2, 0), std::out_of_range);
  EXPECT_THROW(Offset(0, -2), std::out_of_range);
  EXPECT_FLOAT_EQ(Offset(1, -1).Cost(), Offset::DiagonalCost);
  EXPECT_FLOAT_EQ(Offset(0, 1).Cost(), Offset::LateralCost);
  // Taking a step away from a cell gives the cell it came from: 3 - 1 = 2 and 4 + 1 = 5.
  EXPECT_EQ(Vec2i(3, 4) - Offset(1, -1), Vec2i(2, 5));
}

TEST(PathFinder, TheOpenListHandsOutEqualCostsInTheOrderTheyCame) {
  // The x of each position serves as its label. Labels 2 and 4 cost 1 and come out first, then 1
  // and 3 at cost 2, each pair in the order pushed. A heap without this tie rule could choose
  // differently among equally good paths.
  MinHeap open;
  open.Push({{1, 0}, 2});
  open.Push({{2, 0}, 1});
  open.Push({{3, 0}, 2});
  open.Push({{4, 0}, 1});
  std::vector<int> order;
  while (open.HasNext()) order.push_back(open.Pop().Position.x);
  EXPECT_THAT(order, ElementsAreArray({2, 4, 1, 3}));
}

}  // namespace
}  // namespace ember
