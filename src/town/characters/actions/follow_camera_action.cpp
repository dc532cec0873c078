/*
 * Hands the character to the contexts' FollowCharacter when the stream runs, with the zoom left as
 * it is; the description carries no settings to read.
 */
#include "town/characters/actions/follow_camera_action.h"

#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"

namespace ember {
namespace {

/// Keeps the camera's zoom.
constexpr float kKeepZoom = -1;

}  // namespace

Stream FollowCameraActionDescriptionProcessor::Play(
    AIEntity& entity, std::shared_ptr<const FollowCameraActionDescription> /*description*/) {
  return Stream::Do(
      [this, request = Ref<AIEntity>(entity)] { _contexts.FollowCharacter(CharacterOf(*request), kKeepZoom); });
}

}  // namespace ember
