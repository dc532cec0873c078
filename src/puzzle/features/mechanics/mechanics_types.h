/// The board mechanics, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterMechanicsTypes(TypeRegistry& types);

}  // namespace ember
