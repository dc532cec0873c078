#include "puzzle/features/bombs/blast_pattern.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/behaviour.h"
#include "engine/scene/game_time.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// A 9×9 grid drawn as rows of text from the top: '.' a cell in play, ' ' a hole, 'S' a stone in the open.
class SketchBoard final : public LineBoardView {
 public:
  explicit SketchBoard(std::vector<std::string> rows) : _rows(std::move(rows)) {}

  bool IsInArea(Vec2i cell) const override {
    return cell.x >= areaLow.x && cell.x <= areaHigh.x && cell.y >= areaLow.y && cell.y <= areaHigh.y;
  }
  bool IsActiveCell(Vec2i cell) const override { return IsOnGrid(cell) && At(cell) != ' '; }
  bool IsOnGrid(Vec2i cell) const override { return cell.x >= 0 && cell.x < 9 && cell.y >= 0 && cell.y < 9; }
  bool IsStopper(Vec2i cell) const override { return At(cell) == 'S'; }
  void OnReached(Vec2i cell) override { reached.push_back(cell); }

  /// The corners of the part in play.
  Vec2i areaLow{0, 0};
  Vec2i areaHigh{8, 8};
  std::vector<Vec2i> reached;

 private:
  char At(Vec2i cell) const { return _rows[8 - cell.y][cell.x]; }

  std::vector<std::string> _rows;
};

const std::vector<std::string> kOpenBoard(9, ".........");

std::vector<std::pair<int, int>> Cells(const std::vector<LineHit>& hits) {
  std::vector<std::pair<int, int>> cells;
  for (const LineHit& hit : hits) cells.emplace_back(hit.cell.x, hit.cell.y);
  return cells;
}

std::vector<int> Orders(const std::vector<LineHit>& hits) {
  std::vector<int> orders;
  for (const LineHit& hit : hits) orders.push_back(hit.order);
  return orders;
}

TEST(AreaBlast, ReachesTwentyCellsAroundItsCentreInColumns) {
  const std::vector<Vec2i> reach = AreaBlastReach({4, 4}, 2);
  ASSERT_EQ(reach.size(), 20u);
  EXPECT_EQ(reach.front(), Vec2i(2, 3));  // the far corners (2, 2) and (2, 6) are left out
  EXPECT_EQ(reach[1], Vec2i(2, 4));
  EXPECT_EQ(reach.back(), Vec2i(6, 5));
  EXPECT_EQ(std::ranges::count(reach, Vec2i(4, 4)), 0);
}

TEST(AreaBlast, InACornerKeepsSevenCellsOnTheBoard) {
  const SketchBoard board(kOpenBoard);
  const std::vector<Vec2i> reach = AreaBlastReach({0, 0}, 2);
  EXPECT_EQ(std::ranges::count_if(reach, [&](Vec2i cell) { return board.IsActiveCell(cell); }), 7);
}

TEST(LineBlast, RunsBothWaysAlongARowStepByStep) {
  SketchBoard board(kOpenBoard);
  const std::vector<LineHit> hits = GrowLines({4, 4}, {Side::Right, Side::Left}, 0, board);
  EXPECT_THAT(Cells(hits), ElementsAre(Pair(4, 4), Pair(5, 4), Pair(3, 4), Pair(6, 4), Pair(2, 4), Pair(7, 4),
                                       Pair(1, 4), Pair(8, 4), Pair(0, 4)));
  EXPECT_THAT(Orders(hits), ElementsAre(0, 1, 1, 2, 2, 3, 3, 4, 4));
}

TEST(LineBlast, EndsJustAfterAStoneAndPassesOverHoles) {
  SketchBoard board({".........",  //
                     ".........",  //
                     ".........",  //
                     ".........",  //
                     ".S.... ..",  //
                     ".........",  //
                     ".........",  //
                     ".........",  //
                     "........."});
  const std::vector<LineHit> hits = GrowLines({4, 4}, {Side::Right, Side::Left}, 0, board);
  EXPECT_THAT(Cells(hits),
              ElementsAre(Pair(4, 4), Pair(5, 4), Pair(3, 4), Pair(2, 4), Pair(7, 4), Pair(1, 4), Pair(8, 4)));
  EXPECT_THAT(Orders(hits), ElementsAre(0, 1, 1, 2, 3, 3, 4));
  // Meeting the stone begins the pass at that distance again, so the right line reaches (7, 4) twice.
  EXPECT_EQ(std::ranges::count(board.reached, Vec2i(7, 4)), 2);

  const std::vector<LineStopper> stoppers = FindLineStoppers({4, 4}, {Side::Right, Side::Left}, board);
  ASSERT_EQ(stoppers.size(), 1u);
  EXPECT_EQ(stoppers[0].side, Side::Left);
  EXPECT_EQ(stoppers[0].cell, Vec2i(1, 4));
}

TEST(LineBlast, StopsAtTheAreaInPlayRatherThanTheGrid) {
  SketchBoard board(kOpenBoard);
  board.areaLow = {0, 2};  // rows 2 to 6 are in play
  board.areaHigh = {8, 6};
  const std::vector<LineHit> hits = GrowLines({4, 4}, {Side::Top, Side::Bottom}, 0, board);
  EXPECT_THAT(Cells(hits), ElementsAre(Pair(4, 4), Pair(4, 5), Pair(4, 3), Pair(4, 6), Pair(4, 2)));
}

TEST(LineBlast, ItsFlashReachesTheLastCellInPlayOverHolesAndNoFurther) {
  SketchBoard board({"..       ",  //
                     ".........",  //
                     ".........",  //
                     ".........",  //
                     "....... .",  //
                     ".........",  //
                     ".........",  //
                     ".........",  //
                     "........ "});
  board.areaLow = {0, 0};
  board.areaHigh = {7, 8};  // the last column is out of play
  struct Case {
    Vec2i from;
    Side side;
    int reach;
    float length;
  };
  for (const auto& [from, side, reach, length] : {
           Case{{4, 4}, Side::Right, 2, 2.5f},  // (7, 4) is a hole before the area's edge
           Case{{4, 4}, Side::Left, 4, 4.5f},
           Case{{0, 4}, Side::Left, 0, 0.5f},  // at the edge: the flash ends with its own cell
           Case{{1, 6}, Side::Top, 2, 2.5f},   // the top row has cells in its first two columns only
           Case{{3, 6}, Side::Top, 1, 1.5f},   // (3, 8) is a hole: the flash ends a row short of the top
           Case{{4, 4}, Side::TopRight, 3, 3.5f * std::sqrt(2.0f)},
           Case{{5, 3}, Side::BottomRight, 2, 2.5f * std::sqrt(2.0f)},  // (8, 0) is out of play
       }) {
    EXPECT_EQ(LineReach(from, side, board), reach) << from.x << " " << from.y << " " << static_cast<int>(side);
    EXPECT_FLOAT_EQ(LineLength(side, reach), length);
  }
}

TEST(LineBlast, AWidenedLineTakesItsNeighboursAlongAtTheSameStep) {
  SketchBoard board({".........",  //
                     ".........",  //
                     ".........",  //
                     ".........",  //
                     ".........",  //
                     ".........",  //
                     ".........",  //
                     "    .....",  //
                     "........."});
  const std::vector<LineHit> hits = GrowLines({6, 0}, {Side::Left}, 1, board);
  // Below the row there is no grid; above it the holes are hit all the same.
  EXPECT_THAT(Cells(hits),
              ElementsAre(Pair(6, 0), Pair(5, 0), Pair(5, 1), Pair(4, 0), Pair(4, 1), Pair(3, 0), Pair(3, 1),
                          Pair(2, 0), Pair(2, 1), Pair(1, 0), Pair(1, 1), Pair(0, 0), Pair(0, 1)));
  EXPECT_THAT(Orders(hits), ElementsAre(0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6));
}

TEST(LineBlast, CrossingLinesHitACellOnceAtTheFirstStepThatReachesIt) {
  SketchBoard board(kOpenBoard);
  const std::vector<LineHit> hits = GrowLines({4, 4}, {Side::TopRight, Side::TopLeft}, 1, board);
  // (4, 6) lies beside both diagonals' first cells.
  EXPECT_EQ(std::ranges::count_if(hits, [](const LineHit& hit) { return hit.cell == Vec2i(4, 6); }), 1);
  const std::vector<std::pair<int, int>> cells = Cells(hits);
  EXPECT_EQ(std::set(cells.begin(), cells.end()).size(), cells.size());
}

class LineTiming : public EngineTest {
 protected:
  /// Hits the cells of `hits`, passing over those of `skipped`, and answers the tick of each hit, counted from the
  /// tick in which the bomb went off.
  std::vector<std::int64_t> HitTicks(std::vector<LineHit> hits, std::vector<Vec2i> skipped = {}) {
    std::vector<std::int64_t> ticks;
    const std::int64_t start = GameTime::Frame();
    Behaviour& bomb = Node::Create("Bomb").Add<Behaviour>();
    bomb.StartRoutine(HitStepByStep(std::move(hits), 0.06f, [&ticks, start, skipped](const LineHit& hit) {
      if (std::ranges::count(skipped, hit.cell) > 0) return false;
      ticks.push_back(GameTime::Frame() - start);
      return true;
    }));
    Wait(1);
    return ticks;
  }
};

TEST_F(LineTiming, AStepTakesTheTicksOfSixHundredthsOfASecondRoundedUp) {
  SketchBoard board(kOpenBoard);
  // 0.06 s is 3.6 ticks, so each step of the line takes 4.
  EXPECT_THAT(HitTicks(GrowLines({4, 4}, {Side::Right, Side::Left}, 0, board)),
              ElementsAre(0, 0, 4, 4, 8, 8, 12, 12, 16));
}

TEST_F(LineTiming, ACellPassedOverStartsNoWait) {
  SketchBoard board(kOpenBoard);
  // The first cell of step 1 is passed over, so the second opens the step in the first tick and the wait follows it.
  EXPECT_THAT(HitTicks(GrowLines({4, 4}, {Side::Right, Side::Left}, 0, board), {{5, 4}}),
              ElementsAre(0, 0, 4, 8, 8, 12, 12, 16));
}

}  // namespace
}  // namespace ember
