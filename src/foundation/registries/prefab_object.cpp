/*
 * Holds the record that pairs an id with a template, and the list operations that the template
 * registries build on. Templates are loaded late: a record starts with its path alone, and Prepare
 * fills in the node when somebody needs it.
 */
#include "foundation/registries/prefab_object.h"

#include <algorithm>

#include "app/town/objects/view_instance.h"
#include "engine/core/strings.h"
#include "foundation/log.h"

namespace ember {

PrefabObject PrefabObject::Invalid() { return {.Id = "_invalid", .GameObjectPath = "_invalid"}; }

PrefabObject& PrefabObject::Prepare() {
  // A node that is already set is kept, which lets a caller put one from a bundle here first. If
  // nothing was found, the next call tries again.
  if (!GameObject) GameObject = BuiltInAssets().LoadTemplate(GameObjectPath);
  return *this;
}

ListingColumns<PrefabObject> PrefabObject::ListedAs() {
  return {ResourceKind::Template, &PrefabObject::Id, &PrefabObject::GameObjectPath};
}

void PrefabObject::Describe(Fields& fields) {
  fields("Id", Id);
  fields("Type", Type);
  fields("GameObjectPath", GameObjectPath);
  fields("Index", Index);
}

namespace prefab_list {

PrefabObject* Find(std::vector<PrefabObject>& prefabs, std::string_view id) {
  for (PrefabObject& prefab : prefabs) {
    // The pointer leads into the vector, so it holds only until the list grows or is reordered. Of
    // ids that differ in case alone, the first is found.
    if (EqualsIgnoringCase(prefab.Id, id)) return &prefab;
  }
  Log::MessageErrorFormat("No prefab for id: {0}", id);
  return nullptr;
}

bool HasId(const std::vector<PrefabObject>& prefabs, std::string_view id) {
  return std::ranges::find(prefabs, id, &PrefabObject::Id) != prefabs.end();
}

void Register(std::vector<PrefabObject>& prefabs, PrefabObject prefab) {
  // The check minds case, so "Well" can be registered beside "well". On a throw the list is
  // unchanged.
  if (HasId(prefabs, prefab.Id)) throw EngineError("Scene object with id: " + prefab.Id + " is already exists");
  prefabs.push_back(std::move(prefab));
}

void Validate(std::vector<PrefabObject>& prefabs) {
  for (std::size_t index = 0; index < prefabs.size(); ++index) {
    // Validating loads each template it reaches and keeps it in the record. The id is checked
    // before the template because the later messages quote it.
    const PrefabObject& prefab = prefabs[index].Prepare();
    if (prefab.Id.empty()) throw EngineError(fmt::format("Id is null or empty! at index: {0}", index));
    if (!prefab.GameObject) {
      throw EngineError(fmt::format("Gameobject is not set with id: {0} at index: {1}", prefab.Id, index));
    }
    // A view that names no id is given its record's when it is instantiated.
    const ViewInstance* view = prefab.GameObject->Get<ViewInstance>();
    if (view && view->Id != ViewInstance::kDefaultId && view->Id != prefab.Id) {
      throw EngineError("Building view id is different from prefabobjectid: " + prefab.Id + "!=" + view->Id);
    }
  }
}

}  // namespace prefab_list

}  // namespace ember
