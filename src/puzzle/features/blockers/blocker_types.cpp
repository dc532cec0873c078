/*
 * Enters the blocker classes and their companions into the registry it is given, so that data can
 * refer to them by type. The registry belongs to the caller, and nothing is kept here.
 */
#include "puzzle/features/blockers/blocker_types.h"

#include "engine/data/record.h"
#include "puzzle/features/blockers/basket.h"
#include "puzzle/features/blockers/blocking_animal_block.h"
#include "puzzle/features/blockers/blocking_animal_extension.h"
#include "puzzle/features/blockers/box_block.h"
#include "puzzle/features/blockers/box_block_extension.h"
#include "puzzle/features/blockers/chains.h"
#include "puzzle/features/blockers/crate_block.h"
#include "puzzle/features/blockers/crypt_cover.h"
#include "puzzle/features/blockers/crypt_extension.h"
#include "puzzle/features/blockers/cupcake.h"
#include "puzzle/features/blockers/curtain.h"
#include "puzzle/features/blockers/glass.h"
#include "puzzle/features/blockers/item_flying_to_goal.h"
#include "puzzle/features/blockers/jar_of_jam.h"
#include "puzzle/features/blockers/jar_of_jam_extension.h"
#include "puzzle/features/blockers/lock_block.h"
#include "puzzle/features/blockers/magic_hat.h"
#include "puzzle/features/blockers/wall.h"
#include "puzzle/features/blockers/wooden_box.h"

namespace ember {

// A new blocker needs its header included above and an entry here. Classes that work together
// share a call, as a block does with its extension.
void RegisterBlockerTypes(TypeRegistry& types) {
  types.Add<Cupcake>();
  // The nails that a basket holds are catalogue content of their own, so they are entered beside
  // it.
  types.Add<Basket, Nail, MagicHat, MagicCandy>();
  types.Add<BlockingAnimalBlock, BlockingAnimalExtension>();
  types.Add<Curtain, CurtainExtension, Glass>();
  types.Add<Wall, Chains, LockBlock, CrateBlock, WoodenBox>();
  types.Add<BoxBlock, BoxBlockExtension>();
  types.Add<JarOfJam, JarOfJamExtension>();
  types.Add<CryptCover, CryptExtension>();
}

}  // namespace ember
