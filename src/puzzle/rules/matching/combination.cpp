/*
 * Checks a match's size first and its directions after, refusing at the first requirement missed,
 * so a shape that reaches the end earns the bomb.
 */
#include "puzzle/rules/matching/combination.h"

#include "puzzle/rules/matching/solution.h"

namespace ember {

bool Combination::Fits(const Solution& match, bool squares) const {
  constexpr int kLongLine = 4;
  if (MinCount > match.Count) return false;
  switch (CurrentType) {
    case Combination::Type::Any:
    case Combination::Type::Lined:
      return true;
    case Combination::Type::Square:
      return squares && match.Square;
    default:
      break;
  }
  // A line of five or more in one direction waives the other direction's requirement.
  if (Horizontal() != match.Horizontal && match.VCount < kLongLine) return false;
  if (Vertical() != match.Vertical && match.HCount < kLongLine) return false;
  // HCount leaves out the centre entry: with MinCount 4, a horizontal match of four has HCount 3
  // and passes.
  if (CurrentType == Combination::Type::Horizontal && match.Horizontal && match.HCount < MinCount - 1) {
    return false;
  }
  if (CurrentType == Combination::Type::Vertical && match.Vertical && match.VCount < MinCount - 1) {
    return false;
  }
  return true;
}

}  // namespace ember
