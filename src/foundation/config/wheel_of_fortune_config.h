/// The wheel of fortune: its sectors, its spins and when it comes back.
#pragma once

#include <string>
#include <vector>

#include "economy/type_of_wheel_reward.h"
#include "engine/graphics/sprite_ref.h"
#include "foundation/bundles/bundle_asset_wrapper.h"

namespace ember {

struct WheelReward {
  using TypeOfWheelReward = ember::TypeOfWheelReward;

  WheelReward() = default;
  WheelReward(TypeOfWheelReward rewardType, int amount, float share) : type(rewardType), count(amount), weight(share) {}

  /// The sector's place on the wheel.
  int index = 0;
  TypeOfWheelReward type{};
  int count = 0;
  /// Its chance, against the sum of all.
  float weight = 0;
  SpriteRef icon;

  void Describe(Fields& fields);
};

/// The coins, and one of the three pre-level boosters without limit for so many minutes.
struct WheelJackpot {
  int Coins = 0;
  int InfLives = 0;
  int InfRocketBomb = 0;
  int InfButterfly = 0;
  int InfButterflyRockets = 0;

  void Describe(Fields& fields);
};

class WheelOfFortuneConfig final : public BundleAssetWrapper<WheelOfFortuneConfig> {
 public:
  /// The wheel is offered above this level.
  int Match3LevelPassToActivate = 0;
  int GamesToActivateWheel = 0;
  /// What the player has again after each `FreeSpinCooldownInHours`.
  int AvailableFreeSpins = 0;
  int AvailableSpinsForADs = 0;
  float FreeSpinCooldownInHours = 0;
  /// The number of sectors.
  int RewardsCount = 8;
  WheelJackpot JackpotConfig;
  /// The pause after all spins are used.
  int RepeatCooldownInMinutes = 0;
  /// The sector on which the tutorial's spin lands.
  int TutorSpinWheelRewardIndex = 0;
  std::vector<WheelReward> WheelRewards;
  /// The player's value that counts the spins left to earn by video.
  std::string AvailableSpinsForADsPrefsKey = "AvailableSpinsForADs";

  int GetMatch3LevelPassToActivate() const { return GetInstance().Match3LevelPassToActivate; }
  int GetGamesToActivateWheel() const { return GetInstance().GamesToActivateWheel; }
  int GetAvailableFreeSpins() const { return GetInstance().AvailableFreeSpins; }
  int GetAvailableSpinsForADs() const { return GetInstance().AvailableSpinsForADs; }
  float GetFreeSpinCooldownInHours() const { return GetInstance().FreeSpinCooldownInHours; }
  int GetRewardsCount() const { return GetInstance().RewardsCount; }
  const WheelJackpot& GetJackpotConfig() const { return GetInstance().JackpotConfig; }
  int GetRepeatCooldownInMinutes() const { return GetInstance().RepeatCooldownInMinutes; }
  int GetTutorSpinWheelRewardIndex() const { return GetInstance().TutorSpinWheelRewardIndex; }
  /// These two are never taken from a bundle.
  std::vector<WheelReward>& GetWheelRewards() { return WheelRewards; }
  const std::string& GetAvailableSpinsForADsPrefsKey() const { return AvailableSpinsForADsPrefsKey; }

  BundleTypes GetBundleAssetType() const override { return BundleTypes::PRODUCTS_BUNDLE; }
  void Describe(Fields& fields) override;
};

}  // namespace ember
