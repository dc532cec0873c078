/*
 * Defines the components of the outside services from the header's list.
 */
#include "ecs/contexts/plugins_context.h"

namespace ember {

EMBER_DEFINE_COMPONENTS(Plugins, EMBER_PLUGINS_COMPONENTS)

}  // namespace ember
