/*
 * Keeps two lists of configuration assets: those that loaded before the collection, and those
 * whose record had no bundle yet. `ApplyBundle` attaches a bundle to the record of its id and
 * leaves the loaded assets as they are. `OverrideAll` then goes through both lists to switch them.
 */
#include "foundation/bundles/bundles_collection.h"

#include "engine/assets/asset_ref.h"
#include "engine/core/run_local.h"
#include "engine/core/strings.h"
#include "engine/engine.h"
#include "foundation/bundles/bundle_asset_wrapper.h"
#include "foundation/bundles/version_xyz.h"
#include "foundation/log.h"

namespace ember {
namespace {

using Wrappers = std::vector<Ref<BundleAssetWrapperBase>>;

RunLocal<Ref<BundlesCollection>> instance;
// Kept outside the class instance, because assets join it while there is no collection yet.
RunLocal<Wrappers> bundlesDefferedInit;

bool Refuse(const std::string& reason) {
  Log::MessageError(reason, false);
  return false;
}

/// Over a copy of the list, because an override loads assets that join it.
void ForEachLiving(Wrappers wrappers, void (BundleAssetWrapperBase::*step)()) {
  for (const Ref<BundleAssetWrapperBase>& wrapper : wrappers) {
    if (wrapper) Guard(wrapper->AssetName(), [&] { (*wrapper.*step)(); });
  }
}

}  // namespace

BundlesCollection& BundlesCollection::SharedInstance() {
  // `instance` is set only once the load has returned. Until then `IsLoaded` is false, and an
  // asset that loads in the meantime is queued.
  if (!*instance) *instance = *AssetRef<BundlesCollection>("config/BundlesCollection");
  return **instance;
}

bool BundlesCollection::IsLoaded() { return static_cast<bool>(*instance); }

BundleVersionAsset* BundlesCollection::FindAsset(std::string_view id) const {
  for (const std::shared_ptr<BundleVersionAsset>& record : VersionAssets) {
    if (record && EqualsIgnoringCase(record->Id, id)) return record.get();
  }
  return nullptr;
}

bool BundlesCollection::ApplyBundle(const BundleVersionAsset* version, std::shared_ptr<AssetPack> bundle) {
  // Every refusal comes before the first change to the record, so a refused bundle leaves the
  // earlier one in force.
  if (!version) return Refuse("ApplyBundle. version is null");
  if (!bundle) return Refuse("ApplyBundle. bundle is null");
  BundleVersionAsset* record = FindAsset(version->Id);
  if (!record) return Refuse("ApplyBundle. Not Find Asset: " + version->Id);

  const std::string& appVersion = Engine::Current().Settings().appVersion;
  // Only a strictly higher demand is refused: app 1.4.0 takes a bundle that asks for 1.4.0 and
  // refuses one that asks for 1.4.1.
  if (VersionXYZ(version->MinVersionApp).IsDominates(VersionXYZ(appVersion))) {
    Log::MessageImportant(fmt::format("ApplyBundle. Application version is older: {} bundle version required: {}",
                                      appVersion, version->MinVersionApp));
    return false;
  }

  // The copy has to come before the move below, which empties `bundle`.
  record->CurrentAsset = bundle;
  record->VersionCode = version->VersionCode;
  _appliedBundles.push_back(std::move(bundle));
  Log::MessageImportant("Bundle was applied");
  return true;
}

void BundlesCollection::OverrideAll() {
  // `Init` comes first because it may add an asset to `_bundlesWrappers`; the second pass copies
  // that list afterwards and so includes the newcomers.
  ForEachLiving(*bundlesDefferedInit, &BundleAssetWrapperBase::Init);
  ForEachLiving(_bundlesWrappers, &BundleAssetWrapperBase::OverrideCurrectValues);
}

void BundlesCollection::AddToOverrideValues(BundleAssetWrapperBase& wrap) { _bundlesWrappers.emplace_back(wrap); }

void BundlesCollection::AddDefferedInit(BundleAssetWrapperBase& wrap) { bundlesDefferedInit->emplace_back(wrap); }

void BundlesCollection::Describe(Fields& fields) { fields("VersionAssets", VersionAssets); }

}  // namespace ember
