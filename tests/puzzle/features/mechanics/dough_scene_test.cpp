// Dough on a played board: what it takes, when it waits, and what its goal counts.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/goals/dough_goal.h"
#include "puzzle/features/mechanics/dough_chip.h"
#include "puzzle/features/mechanics/dough_reaction.h"
#include "puzzle/features/mechanics/dough_spawner.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

// Plays five by five boards without refill to check which neighbour dough takes after a move, what
// holds it back and how its goal follows the board. Most cases put a dough or a pot in the bottom
// left corner, make a move elsewhere with TopRowMove, and look at the two cells beside the corner.
// Others clear chips next to the source, or drive a DoughReaction of their own to see its targets
// and its recount. Two shared flags, DoughChip::Crushed and DoughSpawner::SkipNextSpawn, carry a
// held-back spread from the clearing to the end of the turn.
constexpr const char* kDoughKeys = R"("d": [{"name": "DoughChip", "type": "Block"}],
  "p": [{"name": "DoughSpawner", "type": "Block"}],
  "a": [{"name": "Airplane", "parameters": [{"name": "color", "ItemColor": "Red"}]}],
  "h": [{"name": "HorizontalBomb"}], "v": [{"name": "VerticalBomb"}], "s": [{"name": "SimpleBomb"}],
  "c": [{"name": "RiddleBomb"}],
  "o": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Purple"}]}])";

// No count is given: the tests see the goal start at the number of doughs laid on the board.
constexpr const char* kDoughGoal = R"([{"prefab": "puzzle/features/goals/dough_goal"}])";

/// No refill and no ready match; swapping (2, 4) with (3, 4) clears the top row's first three cells, far from the
/// bottom left corner, with nothing to fall after it. `first` and `second` are (0, 1) and (1, 0), beside (0, 0).
std::string CornerLevel(char corner, char first, char second, const std::string& goals = {},
                        const std::string& extensions = {}) {
  // The two string forms differ on purpose: parentheses take a count and a character, braces a
  // list of characters. For 'd', 'y', 'a' the lower rows become "ybgyr" and "dabgy".
  return SmallBoardLevel(
      {"rrbry", "gygyb", "bgybg", std::string(1, first) + "bgyr", std::string{corner, second} + "bgy"}, kDoughKeys,
      {.goals = goals, .extensions = extensions});
}

class DoughScene : public SmallBoardScene {
 public:
  void TopRowMove() { SwapAndSettle({2, 4}, Side::Right); }
  // A cell without a block gives a null pointer, which the cast passes through, so the answer is
  // false.
  bool IsDough(int x, int y) const { return dynamic_cast<const DoughChip*>(At(x, y).Block.Get()) != nullptr; }
  // For levels started with kDoughGoal alone, since the result of the cast is dereferenced
  // unchecked.
  DoughGoal& Goal() const { return *Session().Goals().front().As<DoughGoal>(); }
};

TEST_F(DoughScene, TakesTheChipBesideItAfterATurnAndShowsItNoMore) {
  Start(CornerLevel('d', 'y', 'a', kDoughGoal));
  EXPECT_EQ(Goal().Count(), 1);
  // Kept from before the move, because the cell no longer leads to the chip afterwards; the chip
  // goes back to its pool, so its flag can still be read.
  AChip* taken = At(0, 1).Chip();
  ASSERT_NE(taken, nullptr);
  TopRowMove();
  EXPECT_TRUE(IsDough(0, 1));
  EXPECT_EQ(At(0, 1).Chip(), nullptr) << "the chip went as the dough rose";
  EXPECT_TRUE(taken->FreeInPool);
  EXPECT_EQ(ChipAt(1, 0), "Airplane") << "a plain chip goes first";
  EXPECT_EQ(Goal().Count(), 2);
  EXPECT_EQ(Goal().GetCurrentCount(), 2);
}

// Keys from kDoughKeys: `taken` is put at (0, 1) and `left` at (1, 0), both beside the dough.
struct PreferenceCase {
  char taken;
  char left;
};

class DoughPreference : public DoughScene, public testing::WithParamInterface<PreferenceCase> {};

TEST_P(DoughPreference, TakesAirplanesThenLineBombsThenAreaBombsThenColourBombs) {
  Start(CornerLevel('d', GetParam().taken, GetParam().left));
  const std::string left = ChipAt(1, 0);
  TopRowMove();
  EXPECT_TRUE(IsDough(0, 1));
  EXPECT_FALSE(IsDough(1, 0));
  EXPECT_EQ(ChipAt(1, 0), left);
}

// The pairs link up into the order of the test's name: 'a' goes before 'h', 'v' before 's', and
// both 'h' and 's' before 'c'.
INSTANTIATE_TEST_SUITE_P(Kinds, DoughPreference,
                         testing::Values(PreferenceCase{'a', 'h'}, PreferenceCase{'v', 's'}, PreferenceCase{'h', 'c'},
                                         PreferenceCase{'s', 'c'}));

TEST_F(DoughScene, WeighsAChipBesideTwoSourcesTwice) {
  Start(SmallBoardLevel({"rrbry", "gygyb", "bgybg", "ybgyr", "dapgy"}, kDoughKeys));
  DoughReaction reaction(Rule());
  Routine spread = reaction.React(*RunTimeData::SharedInstance()->SlotManager);
  // Steps the routine to its end by hand, without playing a move, so that the list of targets is
  // complete when it is read.
  while (spread.Step()) {
  }
  const std::vector<Slot*>& targets = reaction.PossibleTargets();
  EXPECT_EQ(std::ranges::count(targets, &At(1, 0)), 2);
  EXPECT_EQ(std::ranges::count(targets, &At(0, 1)), 1);
  EXPECT_EQ(std::ranges::count(targets, &At(3, 0)), 1);
  // The dough at (0, 0) offers (0, 1) and (1, 0); the pot at (2, 0) offers (1, 0), (2, 1) and (3,
  // 0). That makes five entries for four cells, as duplicates are kept.
  EXPECT_EQ(targets.size(), 5u);
}

TEST_F(DoughScene, LeavesAChipThatAGoalWantsAndNoLongerFalls) {
  // Purple is wanted and does not fall; the yellow chip goes instead.
  const std::string purpleGoal = R"([{"prefab": "puzzle/features/goals/color_collection_goal",
    "parameters": [{"name": "count", "Float": 5}, {"name": "count_4", "Float": 10}]}])";
  // Both neighbours are plain chips, so their kind cannot decide between them and the goal has to.
  Start(CornerLevel('d', 'o', 'y', purpleGoal));
  TopRowMove();
  EXPECT_FALSE(IsDough(0, 1));
  EXPECT_TRUE(IsDough(1, 0));
}

TEST_F(DoughScene, APotWithoutDoughSpreadsDough) {
  Start(CornerLevel('p', 'y', 'g'));
  TopRowMove();
  // Unequal means exactly one of the two cells was taken; with two plain chips the test leaves
  // open which.
  EXPECT_NE(IsDough(0, 1), IsDough(1, 0));
  EXPECT_EQ(NamesAt(0, 0), std::vector<std::string>{"DoughSpawner"}) << "the pot stays";
}

TEST_F(DoughScene, AMatchBesideAPotHoldsTheNextSpreadBack) {
  // The move clears (0, 1), (0, 2) and (0, 3), of which (0, 1) is beside the pot's cell (0, 0).
  Start(SmallBoardLevel({"yrbgy", "rgyrb", "brgyg", "rgyby", "pybgr"}, kDoughKeys));
  SwapAndSettle({1, 2}, Side::Left);
  // The yellow chip at (1, 0) was not part of the match, so the pot had something to take and
  // still held back.
  EXPECT_FALSE(IsDough(1, 0));
  EXPECT_FALSE(IsDough(0, 1));
  EXPECT_FALSE(*DoughSpawner::SkipNextSpawn) << "spent by the turn that it held back";
}

TEST_F(DoughScene, ATurnThatClearedDoughIsNotFollowedByASpread) {
  // Clearing (0, 1), (1, 1) and (2, 1) knocks the dough at (0, 0) away; the dough at (4, 4) waits this turn.
  Start(SmallBoardLevel({"grbyd", "bygrb", "gbyby", "ryrgb", "drgyb"}, kDoughKeys, {.goals = kDoughGoal}));
  EXPECT_EQ(Goal().Count(), 2);
  SwapAndSettle({1, 0}, Side::Top);
  EXPECT_FALSE(IsDough(0, 0));
  // These are the two neighbours of the dough left at (4, 4), where a spread would have shown.
  EXPECT_FALSE(IsDough(3, 4));
  EXPECT_FALSE(IsDough(4, 3));
  // Lowered again by the end of the turn, so this clearing does not hold back later spreads as
  // well.
  EXPECT_FALSE(*DoughChip::Crushed);
  EXPECT_EQ(Goal().Count(), 1);
}

TEST_F(DoughScene, CountsEachDoughKnockedAwayOnceWhenTheBoardIsCountedWhileItsLoafFlies) {
  Start(SmallBoardLevel({"grbyd", "bygrb", "gbyby", "ryrgb", "drgyb"}, kDoughKeys, {.goals = kDoughGoal}));
  ASSERT_EQ(Goal().Count(), 2);
  DoughReaction reaction(Rule());

  // Gone from the board before its loaf reaches the counter.
  At(0, 0).Hit(HitReason::Explosion, false);
  ASSERT_TRUE(WaitFor([this] { return !IsDough(0, 0); }, 5));
  ASSERT_EQ(Goal().Count(), 2) << "the loaf is still in the air";
  reaction.CorrectCountGoalDoughs();
  ASSERT_TRUE(WaitFor([this] { return Goal().Count() < 2; }, 5));
  // Gives the loaf time to land. Were the dough deducted once by the recount and again on landing,
  // the count would now be 0 instead of 1.
  Wait(1);
  EXPECT_EQ(Goal().Count(), 1);
  EXPECT_FALSE(Goal().IsComplete());

  // Still breaking up in its cell when the board is counted.
  At(4, 4).Hit(HitReason::Explosion, false);
  Tick();
  // The hit has begun but the dough is still in its cell, which is the moment this second recount
  // is meant to meet.
  ASSERT_TRUE(IsDough(4, 4));
  reaction.CorrectCountGoalDoughs();
  ASSERT_TRUE(WaitFor([this] { return !IsDough(4, 4); }, 5));
  Wait(2);
  EXPECT_EQ(Goal().Count(), 0);
  EXPECT_TRUE(Goal().IsComplete());
}

TEST_F(DoughScene, DoesNotSpreadThroughWalls) {
  // Walls on the left edge of (1, 0) and on the bottom edge of (0, 1) close the corner in.
  Start(CornerLevel('d', 'y', 'g', {}, R"([{"prefab": "puzzle/features/blockers/wall", "cells": [
      {"coord": [1, 0], "parameters": [{"name": "v", "Float": 1}]},
      {"coord": [0, 1], "parameters": [{"name": "h", "Float": 1}]}]}])"));
  TopRowMove();
  EXPECT_FALSE(IsDough(0, 1));
  EXPECT_FALSE(IsDough(1, 0));
}

TEST_F(DoughScene, WhatAnEarlierBoardLeftToSkipIsForgotten) {
  *DoughChip::Crushed = true;
  *DoughSpawner::SkipNextSpawn = true;
  // Both flags outlive a board, so starting one must lower them; otherwise the first turn here
  // would be held back by something that happened elsewhere.
  Start(CornerLevel('d', 'y', 'a'));
  EXPECT_FALSE(*DoughChip::Crushed);
  EXPECT_FALSE(*DoughSpawner::SkipNextSpawn);
  TopRowMove();
  // The spread after the first move shows that the reset holds in play, beyond the flags' values.
  EXPECT_TRUE(IsDough(0, 1));
}

}  // namespace
}  // namespace ember
