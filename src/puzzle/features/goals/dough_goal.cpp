#include "puzzle/features/goals/dough_goal.h"

namespace ember {

void DoughGoal::UpdateCount(int doughCellsCount) {
  // Spread dough adds to the total.
  if (_count < doughCellsCount) _staticCount += doughCellsCount - _count;
  // A goal that was met stays met.
  if (_count > 0) SetCount(doughCellsCount);
}

}  // namespace ember
