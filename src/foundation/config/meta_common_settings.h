/// The rules of the quest window's task that pays coins for watching a video.
#pragma once

#include "foundation/bundles/bundle_asset_wrapper.h"

namespace ember {

struct ADWatchTaskData {
  /// From one video until the task comes back.
  int CooldownMinutes = 0;
  /// Videos in one period.
  int MaxTimes = 0;
  int CoinsReward = 0;
  int MinLevel = 0;

  void Describe(Fields& fields);
};

struct MetaCommonData {
  ADWatchTaskData AdWatchTaskData;

  void Describe(Fields& fields);
};

class MetaCommonSettings final : public BundleAssetWrapper<MetaCommonSettings> {
 public:
  const MetaCommonData& MetaCommon() const { return GetInstance()._metaCommonData; }

  BundleTypes GetBundleAssetType() const override { return BundleTypes::REWARDS_BUNDLE; }
  void Describe(Fields& fields) override;

 private:
  MetaCommonData _metaCommonData;
};

}  // namespace ember
