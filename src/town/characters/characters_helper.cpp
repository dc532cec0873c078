/*
 * Turns characters toward a target and tells whether an authored action can be played. The
 * overloads that take a character's id find the entity and hand over to those that take the
 * entity, which find the target's position and store the facing through `FaceToward`. A missing
 * character or object throws `MissingError`, while the `ValidateAction` checks answer through
 * their result.
 */
#include "town/characters/characters_helper.h"

#include <stdexcept>

#include <fmt/format.h>

#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "app/town/objects/scene_object_helper.h"
#include "ecs/contexts.h"
#include "ecs/contexts/characters_context.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/core/engine_log.h"
#include "engine/iso/iso_object.h"
#include "foundation/log.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/text/localization_wrapper.h"
#include "town/characters/actions/animation_actions.h"
#include "town/characters/bubbles/bubble_actions.h"
#include "town/characters/character_description.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/moves/move_action.h"

namespace ember {

namespace {

// Both the component and the reference inside it can be absent. Throwing for either means that
// `FaceToward` leaves the old facing in place.
Vec3 IsoPositionOf(const CharactersEntity& character) {
  if (!character.hasIsoObjectReference() || !character.isoObjectReference().value) {
    throw MissingError(fmt::format("{} has no place in the town", character.character().value->Id));
  }
  return character.isoObjectReference().value->Position();
}

void FaceToward(CharactersEntity& character, Vec3 isoTarget) {
  // Isometric positions have their height in z and the facing has it in y, hence the swap: from
  // (2, 2, 0) to (2, 6, 1) the difference (0, 4, 1) becomes (0, 1, 4). The vector is passed on at
  // full length, and is zero when both positions are the same.
  character.ReplaceForwardVector(SceneObjectHelper::SwitchYandZ(isoTarget - IsoPositionOf(character)));
}

CharactersEntity& CharacterWithId(Contexts& contexts, const std::string& characterId) {
  if (!contexts.characters.HasId(characterId)) throw MissingError("Scene have no characters with id: " + characterId);
  return contexts.characters.ById(characterId);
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
  // An object that is known but has no view counts as missing too, since its points are reached
  // through the view.
  if (!object || !object->View) throw MissingError("Scene have no object with id: " + objectId);
  const IsoObject* point = object->View->PointById(pointId);
  // A wrong point is milder than a wrong object: the caller goes on and the character keeps its
  // facing.
  if (!point) {
    EngineLog::Error("There is no IsoObject for " + objectId + " with " + pointId);
    return;
  }
  FaceToward(character, point->Position());
}

void CharactersHelper::LookAtCharacter(Contexts& contexts, const std::string& characterId,
                                       const std::string& targetCharacterId) {
  // The character is looked up before the target, so when both are missing the error names the
  // character.
  LookAtCharacter(contexts, CharacterWithId(contexts, characterId), targetCharacterId);
}

void CharactersHelper::LookAtSceneObject(Contexts& contexts, const std::string& characterId,
                                         const std::string& objectId) {
  LookAtSceneObject(contexts, CharacterWithId(contexts, characterId), objectId, LocalPoint::kDefaultId);
}

// The directions with two-part names run along the ground's axes and the plain ones lie between
// them: North (1, 0, 1) is NorthEast (1, 0, 0) plus NorthWest (0, 0, 1). The plain ones are
// therefore about 1.41 long rather than 1.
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
  // Reached only by a value outside the enumerators, such as one cast from a number, since every
  // case above returns.
  throw std::out_of_range(fmt::format("No direction {}", static_cast<int>(direction)));
}

// Asks only that the object is known; unlike `LookAtSceneObject`, it does not ask for a view.
bool CharactersHelper::ValidateAction(Contexts& contexts, const MoveDescription& description) {
  return contexts.SceneObjectManager.ById(description.TargetPointId) != nullptr;
}

bool CharactersHelper::ValidateAction(Contexts& contexts, const ShowTextDescription& description) {
  const Ref<LocalizationWrapper> localization = contexts.Localization();
  // A delay of 0 passes. The localization can be null, so it is tested before its key is looked
  // up, and without it no text is valid.
  return description.Delay >= 0 && localization && localization->HasKey(description.LocalizationKey);
}

bool CharactersHelper::ValidateAction(const CharacterViewInstance& view, const AnimationDescription& description) {
  if (!view.Animator) {
    Log::MessageErrorFormat("There is no animator on viewInstance: {0}", view.Id);
    return false;
  }
  // What counts is that a length exists, not how long it is, so a state of length 0 is still
  // valid.
  return view.Animator->LengthOf(description.AnimationName).has_value();
}

// Looks at the sprite id alone and at nothing else in the description.
bool CharactersHelper::ValidateAction(Contexts& contexts, const ShowIconDescription& description) {
  return contexts.SpriteManager().HasId(description.SpriteId);
}

}  // namespace ember
