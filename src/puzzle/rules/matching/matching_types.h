/// Swap and match analysis, hints and colour baking, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterMatchingTypes(TypeRegistry& types);

}  // namespace ember
