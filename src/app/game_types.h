/// The game's behaviours, assets and records, for data to name. The engine's own are registered before them.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterGameTypes(TypeRegistry& types);

}  // namespace ember
