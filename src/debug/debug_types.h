/// The types of this folder that data can name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterDebugTypes(TypeRegistry& types);

}  // namespace ember
