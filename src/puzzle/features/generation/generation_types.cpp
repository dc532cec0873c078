/*
 * Registers the plain, stone chip and cupcake generators with the type registry; their common base
 * is not registered here.
 */
#include "puzzle/features/generation/generation_types.h"

#include "engine/data/record.h"
#include "puzzle/features/generation/base_generator.h"
#include "puzzle/features/generation/cupcake_spawner_generator.h"
#include "puzzle/features/generation/stone_chip_slot_generator.h"

namespace ember {

void RegisterGenerationTypes(TypeRegistry& types) {
  types.Add<SlotGenerator, StoneChipSlotGenerator, CupcakeSpawnerGenerator>();
}

}  // namespace ember
