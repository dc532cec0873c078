/// What a player gets for coming back after some days.
#pragma once

#include <vector>

#include "foundation/config/daily_login_bonus_config.h"

namespace ember {

class ReturnBonusConfig final : public BundleAssetWrapper<ReturnBonusConfig> {
 public:
  using ReturnBonusReward = DailyLoginBonusConfig::DailyBonusReward;

  struct ReturnBonusItem {
    std::vector<ReturnBonusReward> rewardsList;
    /// Days of absence, both included. Of several tiers that fit, the last one counts.
    int dayFrom = 0;
    int dayTo = 0;

    void Describe(Fields& fields);
  };

  std::vector<ReturnBonusItem> ReturnBonusTiers;

  const std::vector<ReturnBonusItem>& GetReturnBonusTiers() const { return GetInstance().ReturnBonusTiers; }

  BundleTypes GetBundleAssetType() const override { return BundleTypes::REWARDS_BUNDLE; }
  void Describe(Fields& fields) override;
};

}  // namespace ember
