/// The puzzle's behaviours, assets and records, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterPuzzleTypes(TypeRegistry& types);

}  // namespace ember
