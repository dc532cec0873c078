/*
 * Adds the one window of the return bonus to the type registry.
 */
#include "economy/return_bonus/return_bonus_types.h"

#include "economy/return_bonus/return_reward_window.h"
#include "engine/data/record.h"

namespace ember {

void RegisterReturnBonusTypes(TypeRegistry& types) { types.Add<ReturnRewardWindow>(); }

}  // namespace ember
