/*
 * Names an action by its runtime class, since `typeid(*this)` sees the derived type.
 */
#include "town/characters/character_action_description.h"

#include "engine/core/type_name.h"

namespace ember {

std::string ICharacterActionDescription::ToString() const { return TypeName(typeid(*this)); }

}  // namespace ember
