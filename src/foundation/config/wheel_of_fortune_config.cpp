/*
 * Pairs the wheel's settings, its jackpot and its sectors with their data names. The sectors and
 * the jackpot describe themselves, and the config adds the limits and pauses around them.
 */
#include "foundation/config/wheel_of_fortune_config.h"

#include "engine/data/field_types.h"

namespace ember {

void WheelReward::Describe(Fields& fields) {
  fields("index", index);
  fields("type", type);
  fields("count", count);
  fields("weight", weight);
  fields("icon", icon);
}

void WheelJackpot::Describe(Fields& fields) {
  fields("Coins", Coins);
  fields("InfLives", InfLives);
  fields("InfRocketBomb", InfRocketBomb);
  fields("InfButterfly", InfButterfly);
  fields("InfButterflyRockets", InfButterflyRockets);
}

void WheelOfFortuneConfig::Describe(Fields& fields) {
  fields("Match3LevelPassToActivate", Match3LevelPassToActivate);
  fields("GamesToActivateWheel", GamesToActivateWheel);
  fields("AvailableFreeSpins", AvailableFreeSpins);
  fields("AvailableSpinsForADs", AvailableSpinsForADs);
  fields("FreeSpinCooldownInHours", FreeSpinCooldownInHours);
  // A number of its own, not taken from the size of `WheelRewards`; whoever changes one must look
  // at the other.
  fields("RewardsCount", RewardsCount);
  fields("JackpotConfig", JackpotConfig);
  fields("RepeatCooldownInMinutes", RepeatCooldownInMinutes);
  fields("TutorSpinWheelRewardIndex", TutorSpinWheelRewardIndex);
  fields("WheelRewards", WheelRewards);
  // The key is itself a field, so data can replace its default. The spins counted under the former
  // key are then no longer found by the new one.
  fields("AvailableSpinsForADsPrefsKey", AvailableSpinsForADsPrefsKey);
}

}  // namespace ember
