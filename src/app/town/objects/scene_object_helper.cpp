#include "app/town/objects/scene_object_helper.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/error.h"
#include "persistence/records/scene_state_data.h"

namespace ember {

std::shared_ptr<SceneStateData> SceneObjectHelper::CreateSceneState(Contexts& contexts) {
  const PlayerDataContext& player = contexts.playerData;
  std::shared_ptr<SceneStateData> state = player.sceneStateData().value;
  if (!state) throw MissingError("The player has no town");

  // TODO(#4): add the `StateData` of each building that has no `SkipSave`, and a view whose id is not "default".
  state->ActiveScene = player.activeScene().value;
  if (player.openedScene().value) state->OpenedScene = player.openedScene().value;
  return state;
}

}  // namespace ember
