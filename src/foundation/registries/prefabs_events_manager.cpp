/*
 * Looks up a live event's prefab and picks the source of its template: the events bundle first,
 * then the built-in resources.
 */
#include "foundation/registries/prefabs_events_manager.h"

namespace ember {

void EventsPrefabs::Describe(Fields& fields) { fields("prefabs", prefabs); }

const EventPrefabObject& PrefabsEventsManager::ById(std::string_view id) {
  EventPrefabObject* prefab = prefab_list::Find(GetInstance()._objects.prefabs, id);
  if (!prefab) return Dummy.Prepare();
  if (!prefab->GameObject && VersionAsset) {
    // The bundle is asked for the last step of the path, so "events/buttons/sale" is sought as
    // "sale". If that yields nothing, Prepare below loads the full path from the built-in
    // resources.
    prefab->GameObject =
        VersionAsset->LoadTemplateFromBundle(AssetHelper::GetAssetNameFromPath(prefab->GameObjectPath));
  }
  return prefab->Prepare();
}

void PrefabsEventsManager::Describe(Fields& fields) {
  fields("_objects", _objects);
  fields("Dummy", Dummy);
}

}  // namespace ember
