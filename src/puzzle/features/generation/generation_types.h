/// Chip generators and the probability model, for data to name.
#pragma once

namespace ember {

class TypeRegistry;

void RegisterGenerationTypes(TypeRegistry& types);

}  // namespace ember
