/// The session, its input, its coins and the result bridge, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterSessionTypes(TypeRegistry& types);

}  // namespace ember
