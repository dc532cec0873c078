/// Plain chips and bombs, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterBombTypes(TypeRegistry& types);

}  // namespace ember
