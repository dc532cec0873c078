#include "puzzle/features/generation/generation_types.h"

#include "engine/data/record.h"
#include "puzzle/features/generation/base_generator.h"

namespace ember {

void RegisterGenerationTypes(TypeRegistry& types) { types.Add<SlotGenerator>(); }

}  // namespace ember
