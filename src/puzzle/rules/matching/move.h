/// A move that the search found: a swap of two neighbouring cells, or a double tap when both cells are the same.
#pragma once

#include "engine/core/math.h"
#include "puzzle/rules/matching/solution.h"

namespace ember {

struct Move {
  Vec2i From{0, 0};
  Vec2i To{0, 0};
  int Potential = 0;
  /// What the move would clear: the better match of a swap, the chips of a mix, or the one special chip.
  SolutionPtr Solution;
};

}  // namespace ember
