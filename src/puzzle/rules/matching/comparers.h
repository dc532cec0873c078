/// The orderings of the move and match queues: the better entry compares below, so it rises to the top.
#pragma once

#include "puzzle/rules/matching/move.h"
#include "puzzle/rules/matching/solution.h"

namespace ember {

struct MoveComparer {
  int operator()(const Move& x, const Move& y) const { return Sign(y.Potential, x.Potential); }

  static int Sign(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }
};

struct SolutionComparer {
  int operator()(const SolutionPtr& x, const SolutionPtr& y) const {
    if (!x || !y) return 0;
    if (x->Potential != y->Potential) return MoveComparer::Sign(y->Potential, x->Potential);
    return MoveComparer::Sign(y->Count, x->Count);
  }
};

}  // namespace ember
