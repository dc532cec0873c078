/// The blockers and covers of the board, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterBlockerTypes(TypeRegistry& types);

}  // namespace ember
