/// What a player starts the story with. The first quest applies it, so a content update can change it.
#pragma once

#include <cstdint>

#include "foundation/bundles/bundle_asset_wrapper.h"
#include "persistence/boosters/saved_boosters.h"

namespace ember {

class StartBalance final : public BundleAssetWrapper<StartBalance>, public BoosterAmounts {
 public:
  BundleTypes GetBundleAssetType() const override { return BundleTypes::BALANCE_BUNDLE; }

  /// Puts the values in force in place of the player's, and then pays the reward for a reset, if one is due.
  void UpdatePlayerData() const;

  void Describe(Fields& fields) override;

  int Coins = 500;
  std::uint64_t Lives = 5;
  int FreeWheelSpins = 1;
  std::int64_t RateUSNextOpenTime = 0;
};

}  // namespace ember
