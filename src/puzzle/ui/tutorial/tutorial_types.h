/// Registers the types of the in-level dialogue and tutorial.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterPuzzleTutorialTypes(TypeRegistry& types);

}  // namespace ember
