/// The types of this folder that data can name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterTutorialTypes(TypeRegistry& types);

}  // namespace ember
