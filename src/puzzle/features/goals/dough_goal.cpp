#include "puzzle/features/goals/dough_goal.h"

namespace ember {

void DoughGoal::UpdateCount(int doughCellsCount) {
  // Dough already on its way to the counter is off the board, and lowers the count again when it lands.
  const int inAir = InAir();
  const int onBoard = _count - inAir;
  // Spread dough adds to the total.
  if (onBoard < doughCellsCount) _staticCount += doughCellsCount - onBoard;
  // A goal that was met stays met.
  if (onBoard > 0) SetCount(doughCellsCount + inAir);
}

}  // namespace ember
