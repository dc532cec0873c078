/// The characters' behaviours, assets and actions, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterCharacterTypes(TypeRegistry& types);

}  // namespace ember
