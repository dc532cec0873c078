/// The board's cells, contents, pool and hub, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterBoardTypes(TypeRegistry& types);

}  // namespace ember
