// Cells that move on a schedule: when a move is due, which one wins, and what moves with the cell.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine_log.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/blockers/wall.h"
#include "puzzle/features/generation/base_generator.h"
#include "puzzle/features/mechanics/slot_transformation_modifier.h"
#include "support/engine_test.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

// The braces take `repeat` before `start`, the reverse of this helper's parameters. Move({1, 0},
// 1, 2, 2) therefore starts at move 1 and comes again every 2 moves, twice.
TransformationDescription Move(Vec2i to, int start, int repeat, int repeatAmount, int priority = 0) {
  return {to, repeat, start, repeatAmount, priority};
}

/// The move counts from 1 to `last` at which the rule moves its cell, and where each of those moves went.
std::vector<std::pair<int, Vec2i>> Runs(SlotTransformationDescription rule, int last) {
  // `rule` is a copy on purpose: asking for a move can take used-up entries off its list, and the
  // caller's rule must stay whole for further checks.
  std::vector<std::pair<int, Vec2i>> runs;
  for (int move = 1; move <= last; ++move) {
    if (const auto due = SlotTransformationModifier::GetTransformForTurn(rule, move))
      runs.emplace_back(move, due->NextSlot);
  }
  return runs;
}

TEST(SlotTransformation, RunsFromItsStartEveryRepeatForItsRepeatsAndThenLeavesTheList) {
  SlotTransformationDescription rule{{0, 0}, {Move({1, 0}, 1, 2, 2)}};
  // The repeats are counted on top of the first run: start 1, then 1 + 2 = 3 and 1 + 4 = 5, three
  // runs in all, with nothing at 7 or 9.
  EXPECT_EQ(Runs(rule, 9), (std::vector<std::pair<int, Vec2i>>{{1, {1, 0}}, {3, {1, 0}}, {5, {1, 0}}}));
  // The original rule has not seen moves 1 to 4, since Runs() worked on a copy. That the entry
  // still goes at move 5 shows that its end follows from the move's number and not from the number
  // of calls.
  SlotTransformationModifier::GetTransformForTurn(rule, 5);
  EXPECT_TRUE(rule.Transformations.empty());
}

TEST(SlotTransformation, WithoutARepeatAmountRunsForGood) {
  const SlotTransformationDescription rule{{0, 0}, {Move({1, 0}, 2, 3, 0)}};
  // A repeat amount of 0 sets no limit: from 2 in steps of 3 come 2, 5, 8 and 11, and the next,
  // 14, lies past the last move asked for.
  EXPECT_EQ(Runs(rule, 12), (std::vector<std::pair<int, Vec2i>>{{2, {1, 0}}, {5, {1, 0}}, {8, {1, 0}}, {11, {1, 0}}}));
}

TEST(SlotTransformation, OfTwoDueMovesTheHigherPriorityAndAmongEqualsTheLaterListedRuns) {
  // The higher priority is listed first here, so the rule that the later one wins cannot be what
  // decides. The second pair leaves both priorities at 0 and so tests the order alone.
  const SlotTransformationDescription byPriority{{0, 0}, {Move({1, 0}, 1, 1, 0, 5), Move({0, 1}, 1, 1, 0, 2)}};
  EXPECT_EQ(Runs(byPriority, 1).front().second, Vec2i(1, 0));
  const SlotTransformationDescription equal{{0, 0}, {Move({1, 0}, 1, 1, 0), Move({0, 1}, 1, 1, 0)}};
  EXPECT_EQ(Runs(equal, 1).front().second, Vec2i(0, 1));
}

class SlotTransformationRecord : public EngineTest {};

TEST_F(SlotTransformationRecord, TakesARepeatBelowOneAsEveryMoveAndAnUnreadableRuleAsNone) {
  std::vector<std::string> warnings;
  Object listening;
  // Only warnings are collected, and the total at the end covers both records that are read below.
  EngineLog::Written().Add(&listening, [&warnings](const LogLine& line) {
    if (line.kind == LogKind::Warning) warnings.push_back(line.text);
  });
  const SlotTransformationDescription read = SlotTransformationDescription::Read(
      R"({"Transformations": [{"NextSlot": [2, 3], "Repeat": 0, "Start": 4}]})", "level_x");
  ASSERT_EQ(read.Transformations.size(), 1u);
  EXPECT_EQ(read.Transformations[0].Repeat, 1);
  EXPECT_EQ(read.Transformations[0].NextSlot, Vec2i(2, 3));
  EXPECT_EQ(read.Transformations[0].RepeatAmount, 1) << "what is left out keeps its default";
  EXPECT_TRUE(SlotTransformationDescription::Read(R"({"Transformations": 3})", "level_x").Transformations.empty());
  EXPECT_EQ(warnings.size(), 2u);
}

/// A rule's cell, holding a plain chip and a cell modifier that moves it to `to` every other move from the first.
std::string Moving(const char* color, Vec2i to, const char* extra = "") {
  // The rule is JSON held in a string inside the level's JSON, hence the backslashes before its
  // inner quotes. `extra` is pasted right after the modifier's object, so it must be empty or
  // begin with a comma.
  return std::string(R"([{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": ")") + color +
         R"("}]}, {"name": "SlotTransformationModifier", "type": "Modifier", "parameters": [{"name": "SlotTransformation",
         "Text": "{\"Transformations\": [{\"NextSlot\": [)" +
         std::to_string(to.x) + ", " + std::to_string(to.y) + R"(], \"Repeat\": 2, \"RepeatAmount\": 0}]}"}]})" +
         extra + "]";
}

class MovingCells : public SmallBoardScene {
 public:
  /// (0, 3) and (1, 3), on the top row, change places after moves 1, 3, 5 …; the generator of (0, 3) stays put.
  void StartSwappingPair(const std::string& extensions = {}) {
    // Each of the two cells names the other's place as its next one, so together their moves close
    // a loop and no place is left without a cell.
    const std::string legend = R"("P": )" + Moving("Red", {1, 3}, R"(, {"name": "SlotGenerator", "type": "Modifier",
                                             "parameters": [{"name": "CanBeMoved", "Float": 0}]})") +
                               R"(, "Q": )" +
                               Moving("Green", {0, 3}, R"(, {"name": "SlotGenerator", "type": "Modifier"})");
    Start(SmallBoardLevel({"PQYRGY", "grggyb", "bybryg", "gyrybg"}, legend, {.extensions = extensions}));
  }
};

TEST_F(MovingCells, ApplyToWhicheverCellStandsAtTheirPlace) {
  StartSwappingPair();
  // The pointers stand for the cells themselves, while At() looks a place up anew each time;
  // comparing the two shows which cell has gone where.
  Slot* first = &At(0, 3);
  Slot* second = &At(1, 3);
  PlayAnyMove();
  EXPECT_EQ(&At(0, 3), second);
  EXPECT_EQ(&At(1, 3), first);
  EXPECT_EQ(first->Position, Vec2i(1, 3));
  EXPECT_EQ(first->NearSlot.Get(Side::Left), second) << "the neighbours follow";
  PlayAnyMove();
  EXPECT_EQ(&At(0, 3), second) << "nothing was due after the second move";
  PlayAnyMove();
  // The third move is due again and undoes the first, so each place has its first cell back.
  EXPECT_EQ(&At(0, 3), first);
  EXPECT_EQ(&At(1, 3), second);
}

TEST_F(MovingCells, AGeneratorThatMayNotMoveStaysWhereItWas) {
  StartSwappingPair();
  Slot* first = &At(0, 3);
  BaseGenerator* staying = nullptr;
  BaseGenerator* travelling = nullptr;
  // Other cells of the top row have generators too, so the two of the pair are picked out by the
  // cell they sit on, before anything moves.
  for (BaseGenerator* generator : RunTimeData::SharedInstance()->RuntimeContentManager->GetAll<BaseGenerator>()) {
    if (generator->GetSlot() == &At(0, 3)) staying = generator;
    if (generator->GetSlot() == &At(1, 3)) travelling = generator;
  }
  ASSERT_NE(staying, nullptr);
  ASSERT_NE(travelling, nullptr);
  PlayAnyMove();
  // At() is asked after the move, so this is the cell that came from (1, 3). Both generators are
  // now on it: one kept its place, the other its cell.
  EXPECT_EQ(staying->GetSlot(), &At(0, 3)) << "it stays at (0, 3), now on the other cell";
  EXPECT_EQ(travelling->GetSlot(), &At(0, 3)) << "it went along with its cell";
  EXPECT_EQ(first->Position, Vec2i(1, 3));
  EXPECT_TRUE(At(0, 3).IsGenerator);
  // The cell that left (0, 3) lost its only generator to that place, and its flag has to follow.
  EXPECT_FALSE(first->IsGenerator);
}

TEST_F(MovingCells, AWallTravelsWithItsCellAndBlocksSwapsOnlyOnItsNewSide) {
  // A wall on the left edge of (1, 3), between the two cells of the pair, and one under (0, 3).
  StartSwappingPair(R"([{"prefab": "puzzle/features/blockers/wall", "cells": [
      {"coord": [0, 3], "parameters": [{"name": "h", "Float": 1}]}]}])");
  // The extension lists one wall, "h" at (0, 3), and the assertion below finds it on that cell's
  // bottom side.
  Slot* first = &At(0, 3);
  ASSERT_TRUE(Wall::IsBlocking(*first, Side::Bottom));
  PlayAnyMove();
  EXPECT_EQ(first->Position, Vec2i(1, 3));
  EXPECT_TRUE(Wall::IsBlocking(*first, Side::Bottom)) << "the wall went along";
  EXPECT_FALSE(Wall::IsBlocking(At(0, 3), Side::Bottom));
  // Reads the cell's own list of sides closed to swaps, which has to be brought up to date along
  // with the wall.
  const auto blocks = [](const Slot& slot, Side side) {
    return std::ranges::find(slot.BlockedForSwapSides, side) != slot.BlockedForSwapSides.end();
  };
  EXPECT_TRUE(blocks(*first, Side::Bottom));
  EXPECT_FALSE(blocks(At(0, 3), Side::Bottom));
  // An edge belongs to two cells, so the one below counts as well: (0, 2) must be open at its top
  // again, and (1, 2) closed at its top, now that the wall lies above it.
  EXPECT_FALSE(blocks(At(0, 2), Side::Top));
  EXPECT_TRUE(blocks(At(1, 2), Side::Top));
}

TEST_F(MovingCells, ThatWouldLeaveAPlaceEmptyStayWhereTheyAreAndSaySo) {
  // The listener is in place before the level starts, so warnings given while it loads are
  // collected as well.
  std::vector<std::string> warnings;
  Object listening;
  EngineLog::Written().Add(&listening, [&warnings](const LogLine& line) {
    if (line.kind == LogKind::Warning) warnings.push_back(line.text);
  });
  // (0, 3) would go to (1, 3), whose cell stays.
  Start(SmallBoardLevel({"PGYRGY", "grggyb", "bybryg", "gyrybg"}, R"("P": )" + Moving("Red", {1, 3})));
  Slot* first = &At(0, 3);
  PlayAnyMove();
  // The move itself is played and counted; only the change of places is dropped, and the cell
  // keeps both its place and its Position.
  EXPECT_EQ(&At(0, 3), first);
  EXPECT_EQ(first->Position, Vec2i(0, 3));
  // Other warnings may be in the list, so only lines with this text are counted. One played move
  // has to report the open loop exactly once.
  EXPECT_EQ(
      std::ranges::count_if(
          warnings, [](const std::string& line) { return line.find("do not close their loops") != std::string::npos; }),
      1);
}

}  // namespace
}  // namespace ember
