/*
 * Adds one count each to the common booster fields for two boosters; a count bounds its reaction's
 * loop.
 */
#include "puzzle/boosters/character/character_boosters.h"

#include "engine/data/fields.h"

namespace ember {

void TibbsBooster::Describe(Fields& fields) {
  CumulitiveBooster::Describe(fields);
  fields("DestroyCount", DestroyCount);
}

void FinnBooster::Describe(Fields& fields) {
  CumulitiveBooster::Describe(fields);
  fields("AirplanesCount", AirplanesCount);
}

}  // namespace ember
