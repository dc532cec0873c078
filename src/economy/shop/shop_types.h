/// The types of the shop folder, for the registry of types.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterShopTypes(TypeRegistry& types);

}  // namespace ember
