/*
 * Checks that an id written in the shipped data exists in the registry that its marker names. Each
 * `RequireKnown` asks its own registry and hands the answer to `Require`, which throws `DataError`
 * for an unknown id. The ids of town objects are gathered by walking the JSON of the scenes, and
 * are kept for the checks that follow.
 */
#include "foundation/authoring_markers.h"

#include <set>

#include "engine/assets/asset_pack.h"
#include "engine/assets/localization.h"
#include "engine/core/run_local.h"
#include "engine/data/json.h"
#include "foundation/paths.h"
#include "foundation/quests/quests_decompose.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/text/localization_wrapper.h"
#include "town/characters/character_description_collection.h"

namespace ember {
namespace {

// The kind and the id make up the message, as in: there is no sprite with the id "coin".
void Require(bool isKnown, std::string_view kind, const std::string& id) {
  if (!isKnown) throw DataError(fmt::format("there is no {} with the id \"{}\"", kind, id));
}

/// Adds the ids of the objects that one manager's view lists. Whatever is not shaped so lists none.
void CollectManagedIds(const Json& view, std::set<std::string, std::less<>>& ids) {
  // Each step down goes on only from an object, so a view of another shape ends in a null pointer
  // and not in an error.
  const Json* manager = view.IsObject() ? view.Find("SceneObjectManager") : nullptr;
  const Json* objects = manager && manager->IsObject() ? manager->Find("Objects") : nullptr;
  if (!objects || !objects->IsArray()) return;
  for (const Json& object : objects->AsArray()) {
    if (const Json* objectId = object.IsObject() ? object.Find("Id") : nullptr; objectId && objectId->IsString()) {
      ids.insert(objectId->AsString());
    }
  }
}

/// Adds the ids of the objects that the managers in a scene's tree list.
void CollectObjectIds(const Json& json, std::set<std::string, std::less<>>& ids) {
  if (json.IsArray()) {
    for (const Json& item : json.AsArray()) CollectObjectIds(item, ids);
  } else if (json.IsObject()) {
    if (const Json* view = json.Find("SceneObjectManagerView")) CollectManagedIds(*view, ids);
    // The view handled above is walked again as a member, so managers nested inside it are found
    // too. The set takes a repeated id once.
    for (const Json::Member& member : json.AsObject()) CollectObjectIds(member.value, ids);
  }
}

/// The ids of the objects of all shipped scenes, gathered when first asked for.
const std::set<std::string, std::less<>>& TownObjectIds() {
  static RunLocal<std::optional<std::set<std::string, std::less<>>>> ids;
  std::optional<std::set<std::string, std::less<>>>& cached = *ids;
  // The optional tells "not gathered yet" from "gathered, but empty", so scenes without objects
  // are not read again at each check.
  if (!cached) {
    // Filled aside and moved in at the end, so that an exception from a scene file leaves the
    // cache unset and not half filled.
    std::set<std::string, std::less<>> found;
    for (const std::string& path : BuiltInAssets().ListFiles("scenes")) {
      if (path.ends_with(".json")) CollectObjectIds(BuiltInAssets().ReadJson(path), found);
    }
    cached = std::move(found);
  }
  return *cached;
}

}  // namespace

void SceneObjectAttribute::RequireKnown(const std::string& id) {
  Require(TownObjectIds().contains(id), "town object", id);
}

void PrefabObjectAttribute::RequireKnown(const std::string& id) {
  Require(AssetRef<PrefabsManager>(Paths::pathToPrefabsManager)->HasId(id), "template", id);
}

void SpriteObjectAttribute::RequireKnown(const std::string& id) {
  // `ErrorID` passes without a lookup, so the data may name it whether or not the manager lists
  // it.
  if (id == SpriteManagerWrapper::ErrorID) return;
  Require(AssetRef<SpriteManagerWrapper>(Paths::pathToSpriteManager)->HasId(id), "sprite", id);
}

void LocalizationKeyAttribute::RequireKnown(const std::string& id) {
  Require(Service<Localization>().Find(LocalizationWrapper::KeyId(id)) != nullptr, "text", id);
}

void QuestTaskAttribute::RequireKnown(const std::string& id) {
  // Only the presence of an index counts. Index 0 is a hit like any other, which is why the
  // optional is asked and not its number.
  Require(AssetRef<QuestsDecompose>(Paths::pathToQuestsDecompose)->IndexOfCollectionWith(id).has_value(), "task", id);
}

void CharacterIdAttribute::RequireKnown(const std::string& id) {
  const AssetRef<CharacterDescriptionCollectionAsset> characters(Paths::pathToCharacterManager);
  Require(characters->CharacterDescriptionCollection.HasId(id), "character", id);
}

}  // namespace ember
