/// The types of the premium folder, for the registry of types.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterPremiumTypes(TypeRegistry& types);

}  // namespace ember
