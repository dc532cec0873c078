/*
 * Checks which bomb a match earns from a table of shapes and counts. A shape is written as plain
 * numbers, turned into a match, and held against the rows from the top until one fits. The order
 * of the table therefore decides between rows that fit the same match.
 */
#include "puzzle/rules/matching/combination.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "puzzle/rules/matching/solution.h"

namespace ember {
namespace {

using Type = Combination::Type;

/// The bomb table in the order the rule's template lists it.
const std::vector<Combination> kTable = {
    {"RiddleBomb", 5, Type::Horizontal},     {"RiddleBomb", 5, Type::Vertical},   {"SimpleBomb", 5, Type::Cross},
    {"HorizontalBomb", 4, Type::Horizontal}, {"VerticalBomb", 4, Type::Vertical}, {"Airplane", 4, Type::Square},
};

// The counts along the lines leave out the analysed cell, so three across has an hCount of 2 and
// five across has 4.
struct Shape {
  const char* name;
  int count;
  int hCount;
  int vCount;
  bool square;
  const char* bomb;
};

Solution MatchOf(const Shape& shape) {
  Solution match;
  match.Count = shape.count;
  match.HCount = shape.hCount;
  match.Horizontal = shape.hCount >= 2;
  match.VCount = shape.vCount;
  match.Vertical = shape.vCount >= 2;
  match.Square = shape.square;
  return match;
}

// An empty name means that no row fits.
std::string BombFor(const Solution& match, bool squares) {
  const auto row = std::ranges::find_if(kTable, [&](const Combination& each) { return each.Fits(match, squares); });
  return row == kTable.end() ? "" : row->Bomb;
}

TEST(CombinationTest, TheFirstFittingRowGivesTheBombOfEachShape) {
  // The T of five across fits both the horizontal and the cross row of five, and the horizontal
  // one stands first. Four across beside a square has a count of 7 but a line of only 4, so a line
  // row of five must not go by the count alone.
  const Shape shapes[] = {
      {"three across", 3, 2, 0, false, ""},
      {"four across", 4, 3, 0, false, "HorizontalBomb"},
      {"four down", 4, 0, 3, false, "VerticalBomb"},
      {"five across", 5, 4, 0, false, "RiddleBomb"},
      {"five down", 5, 0, 4, false, "RiddleBomb"},
      {"an L of five", 5, 2, 2, false, "SimpleBomb"},
      {"a plus of seven", 7, 3, 3, false, "SimpleBomb"},
      {"a T with five across", 7, 4, 2, false, "RiddleBomb"},
      {"a square", 4, 0, 0, true, "Airplane"},
      {"four across beside a square", 7, 3, 0, true, "HorizontalBomb"},
  };
  for (const Shape& shape : shapes) EXPECT_EQ(BombFor(MatchOf(shape), true), shape.bomb) << shape.name;
}

TEST(CombinationTest, SquareRowsNeverFitWhileSquaresAreOff) {
  EXPECT_EQ(BombFor(MatchOf({"a square", 4, 0, 0, true, ""}), false), "");
  // `Any` and `Lined` rows fit whatever the shape, once the count is reached.
  for (const Type type : {Type::Any, Type::Lined}) {
    const Combination row{"Bomb", 4, type};
    EXPECT_TRUE(row.Fits(MatchOf({"a square", 4, 0, 0, true, ""}), false));
    EXPECT_FALSE(row.Fits(MatchOf({"three", 3, 2, 0, false, ""}), true));
  }
}

}  // namespace
}  // namespace ember
