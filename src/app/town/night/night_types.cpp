/*
 * Adds the fog-of-war controller and the night behaviour to the type registry it is given.
 */
#include "app/town/night/night_types.h"

#include "app/town/night/fog_of_war_controller.h"
#include "app/town/night/night_behaviour.h"
#include "engine/data/record.h"

namespace ember {

void RegisterNightTypes(TypeRegistry& types) { types.Add<FogOfWarController, NightBehavior>(); }

}  // namespace ember
