/// The puzzle's screens, effects, colours and sound, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterPuzzleUiTypes(TypeRegistry& types);

}  // namespace ember
