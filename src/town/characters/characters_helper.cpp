#include "town/characters/characters_helper.h"

#include <stdexcept>

#include <fmt/format.h>

#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "app/town/objects/scene_object_helper.h"
#include "ecs/contexts.h"
#include "ecs/contexts/characters_context.h"
#include "engine/core/engine_log.h"
#include "engine/iso/iso_object.h"
#include "town/characters/actions/skin_chooser.h"
#include "town/characters/character_description.h"
#include "town/characters/character_view_instance.h"

namespace ember {

// TODO(#6): keep the states and load them from their file. Until then no character has one.

std::vector<std::string> CharactersHelper::ActiveCharactersNames() { return {}; }

std::string CharactersHelper::GetCharacterStates() { return "[]"; }

void CharactersHelper::SaveCharacterPosition(const CharactersEntity& /*characterEntity*/) {}

void CharactersHelper::SaveDirectionVector(const CharactersEntity& /*entity*/, Vec3 /*newDirectionVector*/) {}

void CharactersHelper::ChangeCharacterActiveState(const std::string& /*characterName*/, bool /*stateValue*/) {}

// TODO(#6): make a missing character from its description and saved state, and overwrite the props on request.
CharactersEntity& CharactersHelper::SpawnCharacter(Contexts& contexts, const std::string& characterId,
                                                   Vec3 /*position*/, Vec3 /*rotation*/, bool /*overwriteProps*/) {
  return contexts.characters.ById(characterId);
}

int CharactersHelper::GetSavedSkin(const std::string& /*characterName*/) { return -1; }

// TODO(#6): record the skin in the character's saved state.
void CharactersHelper::SetSkin(CharactersEntity& character, int skin) {
  if (skin < 0 || !character.hasCharacterView() || !character.characterView().value) return;
  if (auto* chooser = character.characterView().value->GetNode().Get<SkinChooser>()) chooser->SetSkin(skin);
}

std::string CharactersHelper::GetActiveCharacter() { return {}; }

void CharactersHelper::ClearCharsActiveState() {
  for (const std::string& name : ActiveCharactersNames()) ChangeCharacterActiveState(name, false);
}

// TODO(#6): re-assign the reactions, bring in the location's characters, move the camera there and set its fog.
void CharactersHelper::ChangeScene(Contexts& /*contexts*/) {}

}  // namespace ember

namespace ember {
namespace {

Vec3 IsoPositionOf(const CharactersEntity& character) {
  if (!character.hasIsoObjectReference() || !character.isoObjectReference().value) {
    throw MissingError(fmt::format("{} has no place in the town", character.character().value->Id));
  }
  return character.isoObjectReference().value->Position();
}

void FaceToward(CharactersEntity& character, Vec3 isoTarget) {
  character.ReplaceForwardVector(SceneObjectHelper::SwitchYandZ(isoTarget - IsoPositionOf(character)));
}

}  // namespace

void CharactersHelper::LookAtCharacter(Contexts& contexts, CharactersEntity& character,
                                       const std::string& targetCharacterId) {
  if (!contexts.characters.HasId(targetCharacterId)) {
    throw MissingError("Scene have no object with id: " + targetCharacterId);
  }
  FaceToward(character, IsoPositionOf(contexts.characters.ById(targetCharacterId)));
}

void CharactersHelper::LookAtSceneObject(Contexts& contexts, CharactersEntity& character, const std::string& objectId,
                                         const std::string& pointId) {
  const std::shared_ptr<SceneObject> object = contexts.SceneObjectManager.ById(objectId);
  if (!object || !object->View) throw MissingError("Scene have no object with id: " + objectId);
  const IsoObject* point = object->View->PointById(pointId);
  if (!point) {
    EngineLog::Error("There is no IsoObject for " + objectId + " with " + pointId);
    return;
  }
  FaceToward(character, point->Position());
}

Vec3 CharactersHelper::GetForwardVectorForDirection(Direction direction) {
  switch (direction) {
    case Direction::NorthEast:
      return {1, 0, 0};
    case Direction::SouthWest:
      return {-1, 0, 0};
    case Direction::NorthWest:
      return {0, 0, 1};
    case Direction::SouthEast:
      return {0, 0, -1};
    case Direction::North:
      return {1, 0, 1};
    case Direction::East:
      return {1, 0, -1};
    case Direction::South:
      return {-1, 0, -1};
    case Direction::West:
      return {-1, 0, 1};
  }
  throw std::out_of_range(fmt::format("No direction {}", static_cast<int>(direction)));
}

}  // namespace ember
