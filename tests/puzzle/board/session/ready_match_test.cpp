/*
 * Checks SessionInfo::HasReadyMatch on small boards drawn as text. Board turns a drawing into a
 * LevelDesign with one chip in each drawn cell, and the tests pass that design straight to the
 * check, without a scene or a running session. A table covers lines, squares and what breaks them;
 * the last test shrinks the grid below its slots.
 */
#include <gtest/gtest.h>

#include "puzzle/board/level/level_design.h"
#include "puzzle/board/session/session_info.h"

namespace ember {
namespace {

/// A board drawn as rows, top row first: a letter is a chip of a colour, "." a chip without one, " " no cell.
LevelDesign Board(std::vector<std::string> rows) {
  LevelDesign design;
  // The width comes from the first row alone, so a drawing needs at least one row.
  design.fieldSize = {static_cast<int>(rows.front().size()), static_cast<int>(rows.size())};
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    // Rows are read downwards while y grows upwards: of three rows, row 0 lands on y = 2 and row 2
    // on y = 0.
    const int y = static_cast<int>(rows.size()) - 1 - row;
    for (int x = 0; x < static_cast<int>(rows[row].size()); ++x) {
      const char cell = rows[row][x];
      if (cell == ' ') continue;
      SlotSettings settings({x, y});
      SlotContent chip("SimpleChip", SlotContent::Type::Chip);
      if (cell == 'r') chip["color"].ItemColor = ItemColor::Red;
      if (cell == 'g') chip["color"].ItemColor = ItemColor::Green;
      if (cell == 'b') chip["color"].ItemColor = ItemColor::Blue;
      if (cell == 'u') chip["color"].ItemColor = ItemColor::Unknown;
      settings.Content.push_back(chip);
      design.slots.push_back(settings);
    }
  }
  return design;
}

TEST(ReadyMatch, FindsLinesAndSquaresInTheRecordsColours) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool isReady;
  };
  const Case cases[] = {
      {"three in a column", {"rg", "rb", "rg"}, true},
      {"three in a row", {"rrr", "gbg"}, true},
      {"a square", {"rrg", "rrb"}, true},
      {"a cell without colour breaks a column", {"r", ".", "r", "r"}, false},
      {"a missing cell breaks a row", {"rr rr"}, false},
      {"undecided colours never match", {"uuu", "uuu"}, false},
      {"a checkerboard", {"rgr", "grg", "rgr"}, false},
      {"a run that changes colour starts again", {"rrgrr"}, false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(SessionInfo::HasReadyMatch(Board(test.rows)), test.isReady) << test.what;
  }
}

TEST(ReadyMatch, ASquareNeedsAllFourCellsInsideTheGrid) {
  LevelDesign design = Board({"rr", "rr"});
  // Slots remain at y = 0 and y = 1, but a height of 1 leaves only y = 0 inside, so the square
  // keeps two of its four cells.
  design.fieldSize.y = 1;
  EXPECT_FALSE(SessionInfo::HasReadyMatch(design)) << "the upper row lies beyond the grid";
}

}  // namespace
}  // namespace ember
