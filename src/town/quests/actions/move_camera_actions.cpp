/*
 * Both factories turn their description into a stream that makes one camera call on the contexts
 * when it is subscribed. The step is done as soon as that call returns.
 */
#include "town/quests/actions/move_camera_actions.h"

#include "ecs/contexts.h"
#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"

namespace ember {
namespace {

/// The camera keeps its zoom.
constexpr float kKeepZoom = -1;

}  // namespace

void MoveCameraToPositionAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  // The attribute marks the id as a scene object's; the point's id is plain, since it means
  // something only within that object.
  fields("TargetObjectId", TargetObjectId, SceneObjectAttribute{});
  fields("LocalPointId", LocalPointId);
}

void MoveCameraToCharacterAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("TargetObjectId", TargetObjectId);
  fields("CharacterId", CharacterId, CharacterIdAttribute{});
}

Stream MoveCameraToPositionDirectorFactory::Create(QuestsEntity& /*questsEntity*/,
                                                   const QuestPostActionDescription* questPostActionDescription) const {
  // The stream takes its own copy, as it runs after `Create` has returned and must not lean on the
  // caller's pointer.
  const MoveCameraToPositionAction action = DescriptionAs<MoveCameraToPositionAction>(questPostActionDescription);
  return Stream::Do([&contexts = _contexts, action] { contexts.MoveCameraToPoint(action, kKeepZoom); });
}

Stream MoveCameraToCharacterDirectorFactory::Create(
    QuestsEntity& /*questsEntity*/, const QuestPostActionDescription* questPostActionDescription) const {
  const MoveCameraToCharacterAction action = DescriptionAs<MoveCameraToCharacterAction>(questPostActionDescription);
  // Until this runs the camera is untouched, so earlier steps of the scene play with the old view.
  return Stream::Do([&contexts = _contexts, action] { contexts.MoveCameraToCharacter(action, kKeepZoom); });
}

}  // namespace ember
