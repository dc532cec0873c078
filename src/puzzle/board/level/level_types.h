/// Level records and the level catalogue, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterLevelTypes(TypeRegistry& types);

}  // namespace ember
