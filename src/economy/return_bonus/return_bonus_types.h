/// The types of the return bonus folder, for the registry of types.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterReturnBonusTypes(TypeRegistry& types);

}  // namespace ember
