/// Makes the isometric world and its objects known to data.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterIsoTypes(TypeRegistry& types);

}  // namespace ember
