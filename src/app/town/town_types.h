/// The town's behaviours and assets, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterTownTypes(TypeRegistry& types);

}  // namespace ember
