#include "town/characters/moves/move_types.h"

#include "engine/data/record.h"
#include "town/characters/moves/move_action.h"

namespace ember {

void RegisterMoveTypes(TypeRegistry& types) { types.Add<MoveDescription>(); }

}  // namespace ember
