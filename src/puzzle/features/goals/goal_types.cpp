#include "puzzle/features/goals/goal_types.h"

#include "engine/data/record.h"

namespace ember {

void RegisterGoalTypes(TypeRegistry& /*types*/) {}

}  // namespace ember
