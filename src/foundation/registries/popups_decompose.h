/// The popups of the game and those of live events. Each becomes an entity of the interface with a `Name`, a
/// `PopupType` and a `Path`, which is the name of a built-in template, or "<bundle>:<template>" for a downloaded one.
///
/// Names and paths must not repeat across the two; a popup that repeats one is logged and left out.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "foundation/bundles/bundle_asset_wrapper.h"
#include "foundation/registries/popups_manager.h"

namespace ember {

class Contexts;

struct PopupsCollectionProps {
  std::string PopupUniqueName;
  /// The view's class, as it is registered.
  std::string PopupTypeName;
  /// The template's name among the built-in resources, and inside a bundle.
  std::string PopupPrefabPath;
  std::string AssetPath;

  void Describe(Fields& fields);
};

/// What the two registries have in common.
class PopupRegistry {
 public:
  /// Its popups are added to `Popups` when the registry is loaded.
  AssetRef<PopupsManager> PathToPopupsManager;
  std::vector<PopupsCollectionProps> Popups;

  virtual std::string GetAssetPath(const PopupsCollectionProps& popup) const = 0;

  void ClearPopups() { Popups.clear(); }
  /// `assetPath` is the template's file: "templates/popups/Shop.json".
  void AddPopupDescription(const BasePopup* popup, const std::string& assetPath, std::string unique);

 protected:
  ~PopupRegistry() = default;

  void DescribePopups(Fields& fields);
  void AddListedPopups(PopupType type);
  void CreateEntitiesOf(const std::vector<PopupsCollectionProps>& popups, Contexts& contexts) const;
};

class PopupsDecompose final : public BundleAssetWrapper<PopupsDecompose>, public PopupRegistry {
 public:
  const std::vector<PopupsCollectionProps>& GetPopups() const { return GetInstance().Popups; }
  /// Always of the built-in list.
  void CreateEntities(Contexts& contexts) const { CreateEntitiesOf(Popups, contexts); }
  /// Only the shop can be downloaded, with the products.
  std::string GetAssetPath(const PopupsCollectionProps& popup) const override;

  BundleTypes GetBundleAssetType() const override { return BundleTypes::POPUPS_BUNDLE; }
  void Describe(Fields& fields) override { DescribePopups(fields); }
  void AfterRead() override { AddListedPopups(PopupType::Default); }
};

class PopupsEventsDecompose final : public BundleAssetWrapper<PopupsEventsDecompose>, public PopupRegistry {
 public:
  const std::vector<PopupsCollectionProps>& GetPopups() const { return GetInstance().Popups; }
  void CreateEntities(Contexts& contexts) const { CreateEntitiesOf(GetPopups(), contexts); }
  std::string GetAssetPath(const PopupsCollectionProps& popup) const override;

  BundleTypes GetBundleAssetType() const override { return BundleTypes::EVENTS_BUNDLE; }
  void Describe(Fields& fields) override { DescribePopups(fields); }
  void AfterRead() override { AddListedPopups(PopupType::Events); }
};

}  // namespace ember
