/// The town's templates by id: characters, buildings and their states, props, buttons and effects. They always come
/// from the built-in resources. An unknown id gives `Dummy`.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/bundles/bundle_asset_wrapper.h"
#include "foundation/registries/prefab_object.h"

namespace ember {

class PrefabsManager final : public BundleAssetWrapper<PrefabsManager> {
 public:
  PrefabObject Dummy = PrefabObject::Invalid();

  /// These two ignore case, and `HasId` does not.
  const PrefabObject& ById(std::string_view id);
  const PrefabObject& EffectById(std::string_view id);
  bool HasId(std::string_view id) const { return prefab_list::HasId(_objects, id); }
  std::vector<PrefabObject> ByType(PrefabObjectType type);

  const std::vector<PrefabObject>& GetObjects() const { return GetInstance()._objects; }
  const std::vector<PrefabObject>& GetEffects() const { return GetInstance()._effects; }

  void RegisterPrefab(PrefabObject prefab) { prefab_list::Register(_objects, std::move(prefab)); }
  void Validate() { prefab_list::Validate(_objects); }

  BundleTypes GetBundleAssetType() const override { return BundleTypes::POPUPS_BUNDLE; }
  void Describe(Fields& fields) override;

 private:
  /// Never asks to be overridden.
  void OnLoad() override {}

  const PrefabObject& PreparedOrDummy(PrefabObject* prefab) { return (prefab ? *prefab : Dummy).Prepare(); }

  Listing<PrefabObject> _objects;
  Listing<PrefabObject> _effects;
};

}  // namespace ember
