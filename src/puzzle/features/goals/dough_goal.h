/// Clear the dough off the board. The count follows the dough: it rises as dough spreads, and the total with it.
#pragma once

#include "puzzle/features/goals/collection_goal.h"

namespace ember {

class DoughGoal final : public CollectionGoal {
 public:
  /// The dough reaction's count of the dough cells now on the board and not being destroyed: those the goal has
  /// counted already, or sent flying to its counter.
  void UpdateCount(int doughCellsCount);
};

}  // namespace ember
