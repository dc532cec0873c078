/// The characters' actions, their bubbles and the parts of a character that they move, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterActionTypes(TypeRegistry& types);

}  // namespace ember
