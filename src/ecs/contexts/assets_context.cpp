/*
 * Expands the component table of the header into the definitions of the Assets components.
 */
#include "ecs/contexts/assets_context.h"

namespace ember {

EMBER_DEFINE_COMPONENTS(Assets, EMBER_ASSETS_COMPONENTS)

}  // namespace ember
