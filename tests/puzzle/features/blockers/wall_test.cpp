/*
 * Starts a five by five level with walls written into its extension text, then raises project
 * events or drags chips and reads the outcome from the slots and wall views. Walls turns a list of
 * edges into that text and the scene's helpers hand it to the level builder, so the walls must be
 * chosen before the level starts. The attack and fall suites run one body over tables of cases,
 * comparing the layers left or the falling sides of (2, 2). Turned gravity takes the same path,
 * with a second extension in front of the walls.
 */
#include "puzzle/features/blockers/wall.h"

#include <gtest/gtest.h>

#include "engine/animation/clips/state_animator.h"
#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "puzzle/board/contents/wall_view.h"
#include "puzzle/rules/matching/comparers.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/matching/priority_queue.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// Five by five. Its moves: (2, 2) with (3, 2), (2, 1) with (3, 1), and (2, 1) with (2, 2).
const std::vector<std::string> kBoard = {"gybgy", "bgyrb", "rrgry", "ybrgb", "gybyg"};

// One wall on one edge of a cell. Key v is the left edge and h the bottom one, so v at (3, 2)
// stands between (2, 2) and (3, 2), and h at (2, 3) between (2, 3) and (2, 2). A cell's right or
// top edge is recorded on its neighbour.
struct WallAt {
  Vec2i cell;
  const char* key;
  int layers;
};

/// The wall extension, one entry a cell.
std::string Walls(const std::vector<WallAt>& walls) {
  std::vector<std::pair<Vec2i, std::string>> cells;
  for (const WallAt& wall : walls) {
    // Walls of one cell share an entry: v and h at (2, 2) give a single coord with two parameters.
    // Cells keep the order in which they were first named.
    auto found = std::ranges::find(cells, wall.cell, &std::pair<Vec2i, std::string>::first);
    if (found == cells.end()) found = cells.insert(cells.end(), {wall.cell, ""});
    found->second +=
        fmt::format(R"({}{{"name": "{}", "Float": {}}})", found->second.empty() ? "" : ", ", wall.key, wall.layers);
  }
  std::string entries;
  for (const auto& [cell, parameters] : cells) {
    entries += fmt::format(R"({}{{"coord": [{}, {}], "parameters": [{}]}})", entries.empty() ? "" : ", ", cell.x,
                           cell.y, parameters);
  }
  // The result is a bare object without array brackets, so a caller can put it alone or beside
  // another extension.
  return fmt::format(R"({{"prefab": "puzzle/features/blockers/wall", "cells": [{}]}})", entries);
}

class WallScene : public SmallBoardScene {
 public:
  void StartWith(const std::vector<WallAt>& walls, const std::vector<std::string>& board = kBoard) {
    Start(SmallBoardLevel(board, {}, {.extensions = "[" + Walls(walls) + "]"}));
  }
  static WallView& ViewAt(int x, int y) {
    WallView* view = Wall::GetWallAt(At(x, y));
    // Thrown, the case fails here instead of following a null reference.
    if (!view) throw MissingError(fmt::format("no wall at ({}, {})", x, y));
    return *view;
  }
  // A wall worn down to nothing can still be read here, with Layer 0, although HasVertical is
  // false by then. An edge that never had a wall has no value to take.
  static int VerticalAt(int x, int y) { return ViewAt(x, y).Vertical.value().Layer; }
  // Raises the event itself, with no bomb or match behind it, and keeps the order and repeats of
  // the cells.
  static void Attack(std::initializer_list<Vec2i> cells) {
    Project::Slots slots;
    for (const Vec2i& cell : cells) slots.push_back(&At(cell));
    Project::OnAttackedSlots->Raise(slots);
  }
};

/// An attack, and the layers left of a two-layer wall between (2, 2) and (3, 2).
struct AttackCase {
  const char* what;
  std::vector<Vec2i> cells;
  int layersLeft;
};

class WallAttacks : public WallScene, public testing::WithParamInterface<AttackCase> {};

TEST_P(WallAttacks, AWallLosesALayerOnlyWhenTheAttackCoversBothOfItsSides) {
  StartWith({{{3, 2}, "v", 2}});
  Project::Slots slots;
  for (const Vec2i& cell : GetParam().cells) slots.push_back(&At(cell));
  Project::OnAttackedSlots->Raise(slots);
  EXPECT_EQ(VerticalAt(3, 2), GetParam().layersLeft) << GetParam().what;
}

// The last case takes both layers in one attack: (2, 2), (3, 2), (2, 2) brings the wall from 2 to
// 0, so repeated cells in an attack count.
INSTANTIATE_TEST_SUITE_P(Cases, WallAttacks,
                         testing::Values(AttackCase{"both sides", {{2, 2}, {3, 2}}, 1},
                                         AttackCase{"the far side first", {{3, 2}, {2, 2}}, 1},
                                         AttackCase{"the right side alone", {{3, 2}}, 2},
                                         AttackCase{"the left side alone", {{2, 2}}, 2},
                                         AttackCase{"the next wall's cells", {{3, 2}, {4, 2}}, 2},
                                         AttackCase{"above and below", {{3, 3}, {3, 2}, {3, 1}}, 2},
                                         AttackCase{"the left side twice", {{2, 2}, {3, 2}, {2, 2}}, 0}));

TEST_F(WallScene, AStandingWallRefusesTheSwapAcrossItAndTheFallenOneLetsItThrough) {
  StartWith({{{3, 2}, "v", 2}});
  PriorityQueue<Move> moves(8, MoveComparer{});
  // Swapping (2, 2) with (3, 2) would line up three r chips in row 2, so only the wall keeps that
  // move out of the list.
  MatchThreeSwapUtils::FindMoves(moves, *Hub().SlotManager, Rule().BombMixes, false);
  for (int i = 0; i < moves.Count(); ++i) {
    EXPECT_FALSE(moves[i].From == Vec2i(2, 2) && moves[i].To == Vec2i(3, 2)) << "a move across the wall";
  }
  DragAndSettle({2, 2}, Side::Right);
  // The refused drag costs nothing. The same drag, repeated once the wall is down, brings the
  // counter to 19.
  EXPECT_EQ(MovesLeft(), 20);
  EXPECT_EQ(ChipAt(2, 2), "SimpleChip");

  // Each attack covers both sides once, in opposite orders, so the two layers go 2, 1, 0.
  Attack({{2, 2}, {3, 2}});
  Attack({{3, 2}, {2, 2}});
  EXPECT_FALSE(ViewAt(3, 2).HasVertical());
  EXPECT_FALSE(Wall::IsBlocking(At(2, 2), Side::Right));
  // The wall closes its edge from both cells, so both lists have to be emptied when it falls, or
  // the swap would stay refused from one side.
  EXPECT_TRUE(At(2, 2).BlockedForSwapSides.empty());
  EXPECT_TRUE(At(3, 2).BlockedForSwapSides.empty());
  DragAndSettle({2, 2}, Side::Right);
  EXPECT_EQ(MovesLeft(), 19) << "the swap across the fallen wall made its match";
}

TEST_F(WallScene, APetWalkingAcrossAWallFellsItAtOnce) {
  StartWith({{{2, 3}, "h", 3}});
  // The pet steps down from (2, 3) to (2, 2), across the bottom edge of (2, 3). One step takes all
  // three layers, where an attack covering both sides once takes a single one.
  Project::PetMoved->Raise(Project::Slots{&At(2, 3), &At(2, 2)});
  EXPECT_EQ(ViewAt(2, 3).Horizontal.value().Layer, 0);
  EXPECT_EQ(ViewAt(2, 3).Horizontal.value().Animator->CurrentState(), "Fallen");
  // Asked from the cell below, the same edge is the top side.
  EXPECT_FALSE(Wall::IsBlocking(At(2, 2), Side::Top));
}

TEST_F(WallScene, AChipDoesNotFallThroughAWallBelowIt) {
  // The swap clears (3, 1) to (3, 3); the chip above them falls, and the wall stops it one cell short of the bottom.
  StartWith({{{3, 2}, "h", 1}});
  // The chip is remembered by its address before the swap, since another chip of the same colour
  // would not prove that this one fell.
  const ASlotContent* falling = At(3, 4).Chip();
  // The swap puts an r at (3, 1) under those at (3, 2) and (3, 3). With three cells cleared, the
  // chip from (3, 4) would drop to (3, 1) but for the wall under (3, 2).
  SwapAndSettle({2, 1}, Side::Right);
  EXPECT_EQ(At(3, 2).Chip(), falling);
  // The match cleared cells on both sides of this one-layer wall, so an attack on the same cells
  // would have felled it.
  EXPECT_TRUE(ViewAt(3, 2).HasHorizontal()) << "a match does not wear a wall";
}

TEST_F(WallScene, BlocksOnlyTheStraightSidesThatHaveAWall) {
  // The first two walls are the cell's own left and bottom edges. Its right edge belongs to (3, 2)
  // and its top edge to (2, 3).
  StartWith({{{2, 2}, "v", 1}, {{2, 2}, "h", 1}, {{3, 2}, "v", 1}, {{2, 3}, "h", 1}});
  const Slot& cell = At(2, 2);
  for (const Side side : SideExtension::OnlyStraightSides) EXPECT_TRUE(Wall::IsBlocking(cell, side));
  for (const Side side : SideExtension::OnlySlantedSides) EXPECT_FALSE(Wall::IsBlocking(cell, side));
  EXPECT_FALSE(Wall::IsBlocking(cell, Side::Null));
  EXPECT_FALSE(Wall::IsBlocking(At(1, 1), Side::Top));
}

TEST_F(WallScene, AWallOnTheEdgeOfACellOutsideTheLevelIsBuiltOnlyWhereItsRecordingCellIsIn) {
  // (1, 2) is not in the level. The wall left of (2, 2) would lean on it, and the wall below (1, 2) would be recorded
  // on it: neither is built. The wall left of (1, 2) is recorded on it too, but leans on (0, 2), which is in.
  StartWith({{{2, 2}, "v", 1}, {{1, 2}, "h", 1}, {{1, 2}, "v", 1}}, {"gybgy", "bgyrb", "r.gry", "ybrgb", "gybyg"});
  const WallView* inside = Wall::GetWallAt(At(2, 2));
  // The cell may have no view at all or a view without a vertical wall; either means that the wall
  // was not built.
  EXPECT_TRUE(!inside || !inside->HasVertical());
  const Slot* outside = Hub().SlotManager->All.Get({1, 2});
  ASSERT_TRUE(outside);
  const WallView* recorded = Wall::GetWallAt(*outside);
  ASSERT_TRUE(recorded);
  EXPECT_TRUE(recorded->HasVertical());
  EXPECT_FALSE(recorded->HasHorizontal());
}

TEST_F(WallScene, AWallGivenMoreLayersThanItCanShowHasAsManyAsItShows) {
  std::vector<std::string> warnings;
  // Declared after the vector, so it is destroyed first: the listener registered under it writes
  // into that vector by reference.
  Lifetime listening;
  EngineLog::Written().Add(&listening, [&warnings](const LogLine& line) {
    if (line.kind == LogKind::Warning && line.text.find("wall") != std::string::npos) warnings.push_back(line.text);
  });
  // The listener has to be in place before this, as the warning comes while the level is built.
  // Five layers are cut to 3 with a warning; exactly three pass without one, which leaves a single
  // warning.
  StartWith({{{3, 2}, "v", 5}, {{3, 2}, "h", 3}});
  EXPECT_EQ(VerticalAt(3, 2), 3);
  EXPECT_EQ(ViewAt(3, 2).Vertical.value().Animator->CurrentState(), "Layer3");
  EXPECT_EQ(ViewAt(3, 2).Horizontal.value().Layer, 3);
  EXPECT_EQ(warnings.size(), 1U);
}

/// The walls around (2, 2), and where a chip there may fall.
struct FallCase {
  const char* what;
  std::vector<WallAt> walls;
  std::vector<Side> sides;
};

class WallFalls : public WallScene, public testing::WithParamInterface<FallCase> {};

// A chip reaches (1, 1) either down and then left, or left and then down. The floor of (2, 2) or a
// wall left of (2, 1) closes the first way; the left wall of (2, 2) or a floor under (1, 2) closes
// the second. The corner shuts only when both ways are closed, so a floor alone stops just the
// straight fall.
TEST_P(WallFalls, ADiagonalFallNeedsOneOfItsTwoWaysRoundTheCornerOpen) {
  StartWith(GetParam().walls);
  // The lists are compared in order: the straight side first, then the corners.
  EXPECT_EQ(At(2, 2).FallingSides, GetParam().sides) << GetParam().what;
}

// The first case passes a wall of zero layers, which keeps the extension in the level but closes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallFalls,
    testing::Values(FallCase{"no wall", {{{0, 0}, "v", 0}}, {Side::Bottom, Side::BottomLeft, Side::BottomRight}},
                    FallCase{"a floor", {{{2, 2}, "h", 1}}, {Side::BottomLeft, Side::BottomRight}},
                    FallCase{"a floor and the left wall", {{{2, 2}, "h", 1}, {{2, 2}, "v", 1}}, {Side::BottomRight}},
                    FallCase{"a floor and the right wall", {{{2, 2}, "h", 1}, {{3, 2}, "v", 1}}, {Side::BottomLeft}},
                    FallCase{"a wall between the cells below",
                             {{{2, 1}, "v", 1}},
                             {Side::Bottom, Side::BottomLeft, Side::BottomRight}},
                    FallCase{"both ways to the lower left closed",
                             {{{2, 1}, "v", 1}, {{1, 2}, "h", 1}},
                             {Side::Bottom, Side::BottomRight}},
                    FallCase{"both ways to the lower right closed",
                             {{{3, 1}, "v", 1}, {{3, 2}, "h", 1}},
                             {Side::Bottom, Side::BottomLeft}}));

/// A level whose every cell falls towards `side`, with the walls.
std::string FallingTowards(std::string_view side, const std::vector<WallAt>& walls) {
  std::string cells;
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      cells += fmt::format(R"({}{{"coord": [{}, {}], "parameters": [{{"name": "{}", "Float": 1}}]}})",
                           cells.empty() ? "" : ", ", x, y, side);
    }
  }
  // The gravity entry comes first and the walls second, in the one array that the level takes.
  return fmt::format(R"([{{"prefab": "puzzle/features/mechanics/anti_gravitation", "cells": [{}]}}, {}])", cells,
                     Walls(walls));
}

/// A cell's gravity, the walls around (2, 2), and where a chip there may fall.
struct TurnedFallCase {
  const char* what;
  const char* gravity;
  std::vector<WallAt> walls;
  std::vector<Side> sides;
};

class TurnedWallFalls : public WallScene, public testing::WithParamInterface<TurnedFallCase> {};

TEST_P(TurnedWallFalls, AWallClosesTheStraightFallAndTheCornersAsTheirOwnRulesSay) {
  // StartWith would write the walls alone, so the level is started directly with both extensions.
  Start(SmallBoardLevel(kBoard, {}, {.extensions = FallingTowards(GetParam().gravity, GetParam().walls)}));
  EXPECT_EQ(At(2, 2).FallingSides, GetParam().sides) << GetParam().what;
}

// In the upper left case both walls lie on the way left and then up; the way up and then left is
// free, yet the corner closes. In the upper right case v at (3, 2) and v at (3, 3) close one way
// each, yet the corner stays open. Carrying the rule of the lower corners over to the upper ones
// would break both cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnedWallFalls,
    testing::Values(
        TurnedFallCase{"left: a wall on the left edge", "Left", {{{2, 2}, "v", 1}}, {Side::BottomLeft, Side::TopLeft}},
        TurnedFallCase{"left: the walls round the lower left corner",
                       "Left",
                       {{{2, 2}, "v", 1}, {{2, 2}, "h", 1}},
                       {Side::TopLeft}},
        TurnedFallCase{
            "right: a wall on the right edge", "Right", {{{3, 2}, "v", 1}}, {Side::BottomRight, Side::TopRight}},
        TurnedFallCase{"up: a ceiling", "Top", {{{2, 3}, "h", 1}}, {Side::TopLeft, Side::TopRight}},
        TurnedFallCase{
            "up: a ceiling and the right wall", "Top", {{{2, 3}, "h", 1}, {{3, 2}, "v", 1}}, {Side::TopLeft}},
        // The upper corners keep their own rules, which are not the test of the two ways round the corner.
        TurnedFallCase{"up: the left wall and the wall below the upper left cell close that corner",
                       "Top",
                       {{{2, 2}, "v", 1}, {{1, 3}, "h", 1}},
                       {Side::Top, Side::TopRight}},
        TurnedFallCase{"up: the right wall and the wall left of the upper right cell leave that corner open",
                       "Top",
                       {{{3, 2}, "v", 1}, {{3, 3}, "v", 1}},
                       {Side::Top, Side::TopLeft, Side::TopRight}},
        TurnedFallCase{"up: both walls of the upper right cell close that corner",
                       "Top",
                       {{{3, 3}, "v", 1}, {{3, 3}, "h", 1}},
                       {Side::Top, Side::TopLeft}}));

}  // namespace
}  // namespace ember
