/*
 * Hands the five action descriptions of this folder to the type registry in one call. A new
 * description has to be added to the list here to be registered with them.
 */
#include "town/characters/moves/move_types.h"

#include "engine/data/record.h"
#include "town/characters/moves/jump_to_bench_action.h"
#include "town/characters/moves/move_action.h"
#include "town/characters/moves/patrolling_action.h"
#include "town/characters/moves/random_move_action.h"
#include "town/characters/moves/teleport_action.h"

namespace ember {

void RegisterMoveTypes(TypeRegistry& types) {
  types.Add<MoveDescription, PatrollingActionDescription, RandomMoveDescription, JumpToBenchActionDescription,
            TeleportActionDescription>();
}

}  // namespace ember
