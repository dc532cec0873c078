/*
 * Draws small boards as text, has ChooseSwap pick a move on each and compares the two cells with
 * the expected pair, or with no move at all. Board turns the text into a BoardSnapshot; the loop
 * over the table then adds what the text cannot show, goal pieces beside a cell and carpet, before
 * it asks for the swap. No game is started, so a case rests on its own entry alone.
 */
#include "playtest/puzzle/move_chooser.h"

#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace ember::playtest {
namespace {

/// Rows from the top: a digit is a chip of that colour, "#" a chip under a block, "." an empty cell, "B" a bomb that
/// a swap sets off, "R" a colour bomb, " " a cell out of play.
BoardSnapshot Board(const std::vector<std::string_view>& rows) {
  BoardSnapshot board;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      const char mark = rows[row][column];
      // The text runs from the top down while y counts up from the bottom, so the last string is y
      // 0: in {"1121", "3434"} the 2 of the first string lies at (2, 1).
      BoardCell& cell = board.At({static_cast<int>(column), static_cast<int>(rows.size() - 1 - row)});
      cell.isActive = mark != ' ';
      // A chip under a block is in play but cannot be moved, while a space is neither.
      cell.canSwap = mark != '#' && mark != ' ';
      if (mark >= '0' && mark <= '9') cell.color = mark - '0';
      if (mark == '#') cell.color = 7;
      // The piece has colour 1, so it lines up with chips drawn as "1".
      if (mark == 'G') {
        cell.color = 1;
        cell.isGoalPiece = true;
      }
      cell.isSwapBomb = mark == 'B';
      cell.isSpecial = mark == 'B' || mark == 'R';
      cell.isColorBomb = mark == 'R';
    }
  }
  return board;
}

TEST(MoveChooser, TakesTheSwapThatClearsMostAndPrefersTheGoalsColours) {
  // The board "1121" over "3343" offers a line of three in either row, and the lower one, (2, 0)
  // with (3, 0), is expected. A goal piece beside (0, 1), a "G" there or carpet there must each
  // turn the choice to the upper row.
  const struct {
    const char* what;
    std::vector<std::string_view> rows;
    GoalWeights goals;
    std::optional<std::pair<Vec2i, Vec2i>> expected;
    /// Places beside which a match wears down a goal piece; "G" in the rows is a chip that is one itself.
    std::vector<Vec2i> piecesBeside = {};
    /// Places with carpet, of which a goal wants more.
    std::vector<Vec2i> carpeted = {};
  } kCases[] = {
      {"a plain line", {"1121", "3434"}, {}, std::pair{Vec2i{2, 1}, Vec2i{3, 1}}},
      {"nothing to match", {"1212", "3434"}, {}, std::nullopt},
      {"a blocked chip stays", {"11#1", "3431"}, {}, std::nullopt},
      {"out of play is no neighbour", {"11 1"}, {}, std::nullopt},
      {"a line of four beats a line of three", {"2232", "1121", "3434"}, {}, std::pair{Vec2i{2, 1}, Vec2i{2, 2}}},
      {"the goal's colour wins",
       {"5565", "1121", "3737"},
       {.remainingByColor = {{5, 10}}},
       std::pair{Vec2i{2, 2}, Vec2i{3, 2}}},
      {"a bomb is worth a swap", {"12B4", "3456"}, {}, std::pair{Vec2i{2, 0}, Vec2i{2, 1}}},
      {"two specials mix before any line", {"1121", "BB34"}, {}, std::pair{Vec2i{0, 0}, Vec2i{1, 0}}},
      {"a colour bomb takes the goal's colour",
       {"1213", "4R56"},
       {.remainingByColor = {{5, 10}}},
       std::pair{Vec2i{1, 0}, Vec2i{2, 0}}},
      {"two colour bombs clear the board before a colour bomb takes the goal's colour",
       {"5RR3", "1212"},
       {.remainingByColor = {{5, 10}}},
       std::pair{Vec2i{1, 1}, Vec2i{2, 1}}},
      {"a colour bomb with a special chip before a colour bomb with the goal's colour",
       {"5R34", "1B12"},
       {.remainingByColor = {{5, 10}}},
       std::pair{Vec2i{1, 0}, Vec2i{1, 1}}},
      {"the first of two equal lines", {"1121", "3343"}, {}, std::pair{Vec2i{2, 0}, Vec2i{3, 0}}},
      {"a line beside a goal piece", {"1121", "3343"}, {}, std::pair{Vec2i{2, 1}, Vec2i{3, 1}}, {Vec2i{0, 1}}},
      {"a line through a goal piece", {"G121", "3343"}, {}, std::pair{Vec2i{2, 1}, Vec2i{3, 1}}},
      {"a line that carries carpet", {"1121", "3343"}, {}, std::pair{Vec2i{2, 1}, Vec2i{3, 1}}, {}, {Vec2i{0, 1}}},
      {"a bomb swapped off carpet onto a bare cell",
       {"1B34", "5612"},
       {},
       std::pair{Vec2i{0, 1}, Vec2i{1, 1}},
       {},
       {Vec2i{1, 1}, Vec2i{1, 0}}},
  };
  for (const auto& [what, rows, goals, expected, piecesBeside, carpeted] : kCases) {
    BoardSnapshot board = Board(rows);
    for (const Vec2i& place : piecesBeside) ++board.PiecesAround(place);
    for (const Vec2i& place : carpeted) board.SetCarpet(place);
    // Carpet counts as a goal only in the cases that lay some.
    board.wantsCarpet = !carpeted.empty();
    const std::optional<ChosenSwap> chosen = ChooseSwap(board, goals);
    // Stops the whole test on a mismatch, since the lines below read both optionals.
    ASSERT_EQ(chosen.has_value(), expected.has_value()) << what;
    if (!chosen) continue;
    // The order within the pair matters: the same two cells the other way round would fail.
    EXPECT_EQ(chosen->from, expected->first) << what;
    EXPECT_EQ(chosen->to, expected->second) << what;
  }
}

}  // namespace
}  // namespace ember::playtest
