/*
 * Defines the components that outlive the scenes from the header's list.
 */
#include "ecs/contexts/shared_context.h"

namespace ember {

EMBER_DEFINE_COMPONENTS(Shared, EMBER_SHARED_COMPONENTS)

}  // namespace ember
