/// The buttons and indicators of live events by id. A template comes from the events bundle when that has one named
/// like the last step of its path. An unknown id gives `Dummy`.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/bundles/bundle_asset_wrapper.h"
#include "foundation/registries/prefab_object.h"

namespace ember {

using EventPrefabObject = PrefabObject;

struct EventsPrefabs {
  Listing<EventPrefabObject> prefabs;

  void Describe(Fields& fields);
};

class PrefabsEventsManager final : public BundleAssetWrapper<PrefabsEventsManager> {
 public:
  EventPrefabObject Dummy = EventPrefabObject::Invalid();

  /// Ignores case, and `HasId` does not.
  const EventPrefabObject& ById(std::string_view id);
  bool HasId(std::string_view id) const { return prefab_list::HasId(GetObjects(), id); }
  const std::vector<EventPrefabObject>& GetObjects() const { return GetInstance()._objects.prefabs; }

  void RegisterEventPrefab(EventPrefabObject prefab) { prefab_list::Register(_objects.prefabs, std::move(prefab)); }
  void Validate() { prefab_list::Validate(_objects.prefabs); }

  BundleTypes GetBundleAssetType() const override { return BundleTypes::EVENTS_BUNDLE; }
  void Describe(Fields& fields) override;

 private:
  EventsPrefabs _objects;
};

}  // namespace ember
