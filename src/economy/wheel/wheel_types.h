/// The wheel of fortune's types.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterWheelTypes(TypeRegistry& types);

}  // namespace ember
