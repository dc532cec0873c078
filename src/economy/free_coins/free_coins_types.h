/// The types of the free coins folder, for the registry of types.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterFreeCoinsTypes(TypeRegistry& types);

}  // namespace ember
