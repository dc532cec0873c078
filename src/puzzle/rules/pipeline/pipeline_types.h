/// The level rule, its playing modes, reactions and gravity, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterPipelineTypes(TypeRegistry& types);

}  // namespace ember
