/// The base of the configuration that a content update can replace. Such an asset ships with the game and gives way to
/// the asset of the same name in the applied bundle of its type:
///
///     class PremiumConfig final : public BundleAssetWrapper<PremiumConfig> {
///       BundleTypes GetBundleAssetType() const override { return BundleTypes::REWARDS_BUNDLE; }
///       int GetMaxLives() const { return GetInstance().MaxLives; }
///
/// Hold the built-in asset and go through `GetInstance` for every read. A bundle that is missing, lacks the asset or
/// has a bad one leaves the built-in values in force.
#pragma once

#include <string>

#include "engine/core/ref.h"
#include "foundation/bundles/bundle_version_asset.h"

namespace ember {

enum class BundleTypes {
  PRODUCTS_BUNDLE,
  BALANCE_BUNDLE,
  LOCALIZATION_BUNDLE,
  REWARDS_BUNDLE,
  QUESTS_BUNDLE,
  EVENTS_BUNDLE,
  POPUPS_BUNDLE,
};

class BundleAssetWrapperBase : public DataAsset {
 public:
  /// As the content server spells it; empty for a value that is no bundle type.
  static std::string GetBundleAssetName(BundleTypes type);
  std::string GetBundleAssetName() const { return GetBundleAssetName(GetBundleAssetType()); }

  virtual BundleTypes GetBundleAssetType() const = 0;
  /// Switches to the applied bundle's copy. An override calls its base first.
  virtual void OverrideCurrectValues() = 0;

  /// Finds `VersionAsset`, and overrides now if its bundle has been applied, or else at the end of the content update.
  void Init();

  /// The record of this asset's bundle; absent before `Init`.
  Ref<BundleVersionAsset> VersionAsset;

 protected:
  /// Calls `Init`, or has it called once the bundles are known.
  void OnLoad() override;

  /// Logs which way it is.
  bool HasAppliedBundle() const;
};

template <class T>
class BundleAssetWrapper : public BundleAssetWrapperBase {
 public:
  /// The copy that is in force. Do not keep it.
  T& GetInstance() { return OverrideInstance ? *OverrideInstance : static_cast<T&>(*this); }
  const T& GetInstance() const { return OverrideInstance ? *OverrideInstance : static_cast<const T&>(*this); }

  void OverrideCurrectValues() override {
    if (HasAppliedBundle()) OverrideInstance = VersionAsset->LoadFromBundle<T>(AssetName()).get();
  }

  /// Its bundle owns it.
  Ref<T> OverrideInstance;
};

}  // namespace ember
