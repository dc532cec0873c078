/// The pre-level popup and its booster slots, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterPrelevelTypes(TypeRegistry& types);

}  // namespace ember
