/*
 * Serves the town's templates from two separate lists, objects and effects, loading each template
 * when it is first handed out.
 */
#include "foundation/registries/prefabs_manager.h"

namespace ember {

const PrefabObject& PrefabsManager::ById(std::string_view id) {
  return PreparedOrDummy(prefab_list::Find(_objects, id));
}

const PrefabObject& PrefabsManager::EffectById(std::string_view id) {
  return PreparedOrDummy(prefab_list::Find(_effects, id));
}

std::vector<PrefabObject> PrefabsManager::ByType(PrefabObjectType type) {
  std::vector<PrefabObject> found;
  for (PrefabObject& prefab : _objects) {
    // Prepare comes before the copy, so that the copy carries the template and the record in the
    // list keeps it too.
    if (prefab.Type == type) found.push_back(prefab.Prepare());
  }
  return found;
}

void PrefabsManager::Describe(Fields& fields) {
  fields("Dummy", Dummy);
  fields("_objects", _objects);
  fields("_effects", _effects);
}

}  // namespace ember
