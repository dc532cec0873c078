/*
 * Puts the four concrete mix classes into the registry with one call, which is why their full
 * headers are included here.
 */
#include "puzzle/rules/mixes/mix_types.h"

#include "engine/data/record.h"
#include "puzzle/rules/mixes/big_explosion_mix.h"
#include "puzzle/rules/mixes/cross_explosion_mix.h"
#include "puzzle/rules/mixes/kill_everything_mix.h"
#include "puzzle/rules/mixes/mixable_a_chip_mix.h"

namespace ember {

void RegisterMixTypes(TypeRegistry& types) {
  types.Add<BigExplosionMix, CrossExplosionMix, KillEverythingMix, MixableAChipMix>();
}

}  // namespace ember
