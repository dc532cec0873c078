/*
 * Ties a configuration asset to the version record of its bundle when the asset loads. `OnLoad`
 * runs `Init` at once or queues the asset for `OverrideAll`. `Init` then finds the record and
 * overrides, or signs the asset up for the next round of overrides.
 */
#include "foundation/bundles/bundle_asset_wrapper.h"

#include <fmt/core.h>

#include "foundation/bundles/bundles_collection.h"
#include "foundation/log.h"

namespace ember {

std::string BundleAssetWrapperBase::GetBundleAssetName(BundleTypes type) {
  // The names stand in the order of `BundleTypes`, whose value is the index: `REWARDS_BUNDLE` is 3
  // and gives "rewards". A new type needs its name at the same place.
  static constexpr std::array kNames{"products", "ballance", "localization", "rewards", "quests", "events", "popups"};
  const auto index = static_cast<std::size_t>(type);
  if (index < kNames.size()) return kNames[index];
  Log::MessageError(EnumName(type) + " has no bundle name", false);
  return {};
}

void BundleAssetWrapperBase::OnLoad() {
  // Asked first because `Init` goes through `SharedInstance`, which would load the collection from
  // within the loading of this asset.
  if (BundlesCollection::IsLoaded()) {
    Init();
  } else {
    BundlesCollection::AddDefferedInit(*this);
  }
}

void BundleAssetWrapperBase::Init() {
  BundlesCollection& bundles = BundlesCollection::SharedInstance();
  VersionAsset = bundles.FindAsset(GetBundleAssetName());
  if (!VersionAsset) {
    Log::MessageError("BundleAssetWrapperBase. Init. VersionAsset not found: " + GetBundleAssetName(), true);
  } else if (VersionAsset->CurrentAsset) {
    OverrideCurrectValues();
  } else {
    bundles.AddToOverrideValues(*this);
  }
}

bool BundleAssetWrapperBase::HasAppliedBundle() const {
  if (!VersionAsset || !VersionAsset->CurrentAsset) {
    Log::MessageWarning("BundleAssetWrapperBase. OverrideCurrectValues. VersionAsset.CurrentAsset not found: " +
                        AssetName());
    return false;
  }
  Log::MessageImportant(fmt::format("BundleAssetWrapperBase. Override completed: {} Version code asset: {}",
                                    AssetName(), VersionAsset->VersionCode));
  return true;
}

}  // namespace ember
