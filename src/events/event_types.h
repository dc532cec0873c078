/// The types of the live events' views, for the registry of types.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterEventTypes(TypeRegistry& types);

}  // namespace ember
