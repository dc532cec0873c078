/*
 * Adds the wheel's popup, sector, reward screen and lights to the registry it is given; another
 * type of the wheel would be added here too.
 */
#include "economy/wheel/wheel_types.h"

#include "economy/wheel/wheel_of_fortune.h"
#include "economy/wheel/wheel_of_fortune_item.h"
#include "economy/wheel/wheel_of_fortune_lights_anim.h"
#include "economy/wheel/wheel_of_fortune_reward_screen.h"
#include "engine/data/record.h"

namespace ember {

void RegisterWheelTypes(TypeRegistry& types) {
  types.Add<WheelOfFortune>();
  types.Add<WheelOfFortuneItem>();
  types.Add<WheelOfFortuneRewardScreen>();
  types.Add<WheelOfFortuneLightsAnim>();
}

}  // namespace ember
