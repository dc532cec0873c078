/*
 * Enters the goal classes in the type registry, together with the coloured counter, so that data
 * can refer to them by type.
 */
#include "puzzle/features/goals/goal_types.h"

#include "engine/data/record.h"
#include "puzzle/features/goals/basket_goal.h"
#include "puzzle/features/goals/box_block_goal.h"
#include "puzzle/features/goals/carpet_goal.h"
#include "puzzle/features/goals/collection_goal.h"
#include "puzzle/features/goals/color_collection_goal.h"
#include "puzzle/features/goals/dough_goal.h"
#include "puzzle/features/goals/firefly_goal.h"
#include "puzzle/features/goals/free_treasure_goal.h"
#include "puzzle/features/goals/ingredients_goal.h"
#include "puzzle/features/goals/magic_hat_goal.h"
#include "puzzle/features/goals/moving_way_goal.h"
#include "puzzle/features/goals/target_counter_color.h"

namespace ember {

void RegisterGoalTypes(TypeRegistry& types) {
  // TargetCounterColor is a counter and not a goal, but FireflyGoal holds a template of it, so it
  // has to be known to the registry as well.
  types.Add<ColorCollectionGoal, CollectionGoal, TargetCounterColor>();
  types.Add<BasketGoal, MagicHatGoal>();
  types.Add<FreeTreasureGoal, DoughGoal, CarpetGoal, FireflyGoal>();
  types.Add<BoxBlockGoal>();
  types.Add<MovingWayGoal, IngredientsGoal>();
}

}  // namespace ember
