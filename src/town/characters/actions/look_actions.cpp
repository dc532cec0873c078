/*
 * Turns a character toward a target or a direction, or switches its look to the camera on and off.
 * Each processor finds the character from the request when its stream runs and leaves the working
 * out of the facing to CharactersHelper. The two that turn toward a target first end the look to
 * the camera, whereas turning to a direction leaves that flag as it was.
 */
#include "town/characters/actions/look_actions.h"

#include <fmt/format.h>

#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "engine/core/type_name.h"
#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"
#include "town/characters/characters_helper.h"

namespace ember {

std::string LookAtCharacterAction::ToString() const {
  return fmt::format("LookAtCharacter: {} Follow: {}", TargetCharacterId, Follow);
}

void LookAtCharacterAction::Describe(Fields& fields) {
  fields("TargetCharacterId", TargetCharacterId, CharacterIdAttribute{});
  fields("Follow", Follow);
}

std::string LookAtSceneObjectAction::ToString() const {
  return fmt::format("LookAtSceneObject: PositionObjectId: {} PointId: {} Follow: {}", PositionObjectId, PointId,
                     Follow);
}

void LookAtSceneObjectAction::Describe(Fields& fields) {
  fields("PositionObjectId", PositionObjectId, SceneObjectAttribute{});
  fields("PointId", PointId);
  fields("Follow", Follow);
}

void LookToCameraAction::Describe(Fields& fields) { fields("Locked", Locked); }

std::string LookToDirectionAction::ToString() const {
  return fmt::format("LookToDirectionAction: {}", EnumName(Direction));
}

void LookToDirectionAction::Describe(Fields& fields) { fields("Direction", Direction); }

Stream LookAtCharacterActionProcessor::Play(AIEntity& entity,
                                            std::shared_ptr<const LookAtCharacterAction> description) {
  return Stream::Do([this, request = Ref<AIEntity>(entity), description] {
    CharactersEntity& character = CharacterOf(*request);
    // Without this, a flag set by an earlier LookToCameraAction would still be on after the turn.
    character.SetLookToCamera(false);
    CharactersHelper::LookAtCharacter(_contexts, character, description->TargetCharacterId);
  });
}

Stream LookAtSceneObjectActionProcessor::Play(AIEntity& entity,
                                              std::shared_ptr<const LookAtSceneObjectAction> description) {
  return Stream::Do([this, request = Ref<AIEntity>(entity), description] {
    CharactersEntity& character = CharacterOf(*request);
    character.SetLookToCamera(false);
    // A description whose data names no point arrives here with "Default" as its PointId.
    CharactersHelper::LookAtSceneObject(_contexts, character, description->PositionObjectId, description->PointId);
  });
}

Stream LookToCameraActionProcessor::Play(AIEntity& entity, std::shared_ptr<const LookToCameraAction> description) {
  return Stream::Do(
      [request = Ref<AIEntity>(entity), description] { CharacterOf(*request).SetLookToCamera(description->Locked); });
}

Stream LookToDirectionActionProcessor::Play(AIEntity& entity,
                                            std::shared_ptr<const LookToDirectionAction> description) {
  return Stream::Do([request = Ref<AIEntity>(entity), description] {
    // The old facing is replaced outright, so the result depends on the direction alone and
    // repeating the action changes nothing more.
    CharacterOf(*request).ReplaceForwardVector(CharactersHelper::GetForwardVectorForDirection(description->Direction));
  });
}

}  // namespace ember
