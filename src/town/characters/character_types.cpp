#include "town/characters/character_types.h"

#include "town/characters/actions/action_types.h"
#include "town/characters/character_description_collection.h"
#include "town/characters/moves/move_types.h"
#include "town/characters/paths/path_types.h"
#include "town/characters/reactions/reaction_manager.h"

namespace ember {

void RegisterCharacterTypes(TypeRegistry& types) {
  types.Add<CharacterDescriptionCollectionAsset, ReactionManagerAsset>();
  RegisterActionTypes(types);
  RegisterPathTypes(types);
  RegisterMoveTypes(types);
}

}  // namespace ember
