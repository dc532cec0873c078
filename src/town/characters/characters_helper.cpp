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
#include "town/characters/character_description.h"
#include "town/characters/character_view_instance.h"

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
