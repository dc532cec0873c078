/// The assets of the saved progress, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterPersistenceTypes(TypeRegistry& types);

}  // namespace ember
