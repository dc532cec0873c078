/// The foundation's behaviours and assets, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterFoundationTypes(TypeRegistry& types);

}  // namespace ember
