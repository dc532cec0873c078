/// The version records of all bundles, and the switch from built-in to downloaded configuration. A content update calls
/// `ApplyBundle` for each bundle that it got, and then `OverrideAll`. An applied bundle stays for the rest of the run.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "foundation/bundles/bundle_version_asset.h"

namespace ember {

class BundleAssetWrapperBase;

class BundlesCollection final : public DataAsset {
 public:
  /// Loads it on first use.
  static BundlesCollection& SharedInstance();
  static bool IsLoaded();

  /// In the order in which the bundles are updated.
  std::vector<std::shared_ptr<BundleVersionAsset>> VersionAssets;

  /// Ignores case. Null for an unknown bundle.
  BundleVersionAsset* FindAsset(std::string_view id) const;
  BundleVersionAsset* GetVersion(std::string_view assetName) const { return FindAsset(assetName); }

  /// `version` is the bundle's own record. Refuses an unknown bundle and one that needs a newer app; throws `DataError`
  /// when its `MinVersionApp` is no version.
  bool ApplyBundle(const BundleVersionAsset* version, std::shared_ptr<AssetPack> bundle);
  /// Has every loaded asset take up its bundle. Those that are loaded later do so by themselves.
  void OverrideAll();

  void AddToOverrideValues(BundleAssetWrapperBase& wrap);
  static void AddDefferedInit(BundleAssetWrapperBase& wrap);

  void Describe(Fields& fields) override;

 private:
  std::vector<Ref<BundleAssetWrapperBase>> _bundlesWrappers;
  /// Also those that a newer one has replaced, whose assets may still be in use.
  std::vector<std::shared_ptr<AssetPack>> _appliedBundles;
};

}  // namespace ember
