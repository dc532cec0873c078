/*
 * Registers the world and the object type in one call.
 */
#include "engine/iso/iso_types.h"

#include "engine/iso/iso_object.h"
#include "engine/iso/iso_world.h"

namespace ember {

void RegisterIsoTypes(TypeRegistry& types) { types.Add<IsoWorld, IsoObject>(); }

}  // namespace ember
