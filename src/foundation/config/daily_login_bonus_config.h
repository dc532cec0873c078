/// The rewards of the seven days of the daily bonus.
#pragma once

#include <vector>

#include "economy/reward_type.h"
#include "foundation/bundles/bundle_asset_wrapper.h"

namespace ember {

class DailyLoginBonusConfig final : public BundleAssetWrapper<DailyLoginBonusConfig> {
 public:
  struct DailyBonusReward {
    RewardType reward{};
    int amount = 0;

    void Describe(Fields& fields);
  };

  struct DailyBonusItem {
    std::vector<DailyBonusReward> rewardsList;

    void Describe(Fields& fields);
  };

  std::vector<DailyBonusItem> DailyBonusItems;
  /// The last day gives one of these instead.
  std::vector<DailyBonusItem> SuperDailyBonusItems;

  const std::vector<DailyBonusItem>& GetDailyBonusItems() const { return GetInstance().DailyBonusItems; }
  const std::vector<DailyBonusItem>& GetSuperDailyBonusItems() const { return GetInstance().SuperDailyBonusItems; }

  BundleTypes GetBundleAssetType() const override { return BundleTypes::REWARDS_BUNDLE; }
  void Describe(Fields& fields) override;
};

}  // namespace ember
