/// The asset that holds the puzzle's price table. A content update of the rewards may replace it.
#pragma once

#include "foundation/bundles/bundle_asset_wrapper.h"
#include "puzzle/ui/prices/rewards_common_data.h"

namespace ember {

class RewardsCommonCollection final : public BundleAssetWrapper<RewardsCommonCollection> {
 public:
  /// The shipped table, unless an applied bundle brought another.
  static constexpr const char* kAssetPath = "config/RewardsCommon";

  /// Of the copy in force.
  const RewardsCommonData& RewardsCommon() const { return GetInstance()._rewardsCommonData; }

  BundleTypes GetBundleAssetType() const override { return BundleTypes::REWARDS_BUNDLE; }
  void Describe(Fields& fields) override;

 private:
  RewardsCommonData _rewardsCommonData;
};

}  // namespace ember
