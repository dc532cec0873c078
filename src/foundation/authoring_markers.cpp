#include "foundation/authoring_markers.h"

#include "engine/assets/localization.h"
#include "foundation/paths.h"
#include "foundation/quests/quests_decompose.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/text/localization_wrapper.h"
#include "town/characters/character_description_collection.h"

namespace ember {
namespace {

void Require(bool isKnown, std::string_view kind, const std::string& id) {
  if (!isKnown) throw DataError(fmt::format("there is no {} with the id \"{}\"", kind, id));
}

}  // namespace

void PrefabObjectAttribute::RequireKnown(const std::string& id) {
  Require(AssetRef<PrefabsManager>(Paths::pathToPrefabsManager)->HasId(id), "template", id);
}

void SpriteObjectAttribute::RequireKnown(const std::string& id) {
  if (id == SpriteManagerWrapper::ErrorID) return;
  Require(AssetRef<SpriteManagerWrapper>(Paths::pathToSpriteManager)->HasId(id), "sprite", id);
}

void LocalizationKeyAttribute::RequireKnown(const std::string& id) {
  Require(Service<Localization>().Find(LocalizationWrapper::KeyId(id)) != nullptr, "text", id);
}

void QuestTaskAttribute::RequireKnown(const std::string& id) {
  Require(AssetRef<QuestsDecompose>(Paths::pathToQuestsDecompose)->IndexOfCollectionWith(id).has_value(), "task", id);
}

void CharacterIdAttribute::RequireKnown(const std::string& id) {
  const AssetRef<CharacterDescriptionCollectionAsset> characters(Paths::pathToCharacterManager);
  Require(characters->CharacterDescriptionCollection.HasId(id), "character", id);
}

}  // namespace ember
