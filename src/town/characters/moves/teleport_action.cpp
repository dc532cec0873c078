/*
 * Sets a character's isometric position to that of a named point on a town object, with no walk
 * between. The lookups run when the stream does, so they see the town as it is then. Object, view
 * and point are checked in turn, and a failed check logs an error and returns before the position
 * is written.
 */
#include "town/characters/moves/teleport_action.h"

#include <fmt/format.h>

#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/engine_log.h"
#include "engine/data/field_types.h"
#include "engine/iso/iso_object.h"
#include "engine/scene/node.h"
#include "foundation/authoring_markers.h"
#include "foundation/log.h"
#include "town/characters/reactions/reaction_processor.h"

namespace ember {

std::string TeleportActionDescription::ToString() const {
  return fmt::format("TeleportActionDescription: TargetPointId: {} LocalPointId: {}", TargetPointId, LocalPointId);
}

void TeleportActionDescription::Describe(Fields& fields) {
  fields("TargetPointId", TargetPointId, SceneObjectAttribute{});
  fields("LocalPointId", LocalPointId);
}

Stream TeleportActionProcessor::Play(AIEntity& entity, std::shared_ptr<const TeleportActionDescription> description) {
  return Stream::Do([this, request = Ref<AIEntity>(entity), description] {
    CharactersEntity& character = CharacterOf(*request);
    const std::shared_ptr<SceneObject> target = _contexts.SceneObjectManager.ById(description->TargetPointId);
    // Points are asked of the view, so an object without one is as useless here as a missing
    // object, and both give the same message.
    if (!target || !target->View) {
      EngineLog::Error("Can't find a point: " + description->TargetPointId);
      return;
    }
    // The reactions that fit depend on where the character is.
    ReactionProcessor::Parse(_contexts);
    Log::Message(target->View->GetNode().name);
    const IsoObject* point = target->View->PointById(description->LocalPointId);
    if (!point) {
      EngineLog::Error("There is no localPoint: " + description->LocalPointId +
                       " for object: " + description->TargetPointId);
      return;
    }
    // The point's position is read once, so the character does not follow the object afterwards.
    // Without an isometric object nothing moves, and nothing is logged.
    if (IsoObject* walker = character.isoObjectReference().value.Get()) walker->SetPosition(point->Position());
  });
}

}  // namespace ember
