#include "puzzle/features/generation/generation_types.h"

#include "engine/data/record.h"

namespace ember {

void RegisterGenerationTypes(TypeRegistry& /*types*/) {}

}  // namespace ember
