/// The types of the lives folder, for the registry of types.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterLivesTypes(TypeRegistry& types);

}  // namespace ember
