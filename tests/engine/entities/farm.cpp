/*
 * Defines, in one translation unit, what the header's component list declares.
 */
#include "engine/entities/farm.h"

namespace ember {

EMBER_DEFINE_COMPONENTS(Farm, EMBER_FARM_COMPONENTS)

}  // namespace ember
