/*
 * Gives the player a new scene state that holds the target id, then has the characters changed
 * over to that scene. The old state is needed only to tell whether the scene really changes.
 */
#include "town/quests/actions/change_active_scene_action.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/data/field_types.h"
#include "foundation/log.h"
#include "persistence/records/scene_state_data.h"
#include "social/analytics/firebase_manager.h"
#include "town/characters/characters_helper.h"

namespace ember {

void ChangeActiveSceneAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("ActiveSceneId", ActiveSceneId);
}

void ChangeActiveSceneFactory::Apply(const QuestPostActionDescription* questPostActionDescription) const {
  const auto& action = DescriptionAs<ChangeActiveSceneAction>(questPostActionDescription);
  if (FirebaseManager* analytics = Analytics()) analytics->LocationComplete();
  Log::Message("ChangeActiveSceneFactory. Apply.");

  PlayerDataContext& player = _contexts.playerData;
  // Has to be read before the state is replaced below, since afterwards the ids would match. A
  // player without a scene state counts as changing scene.
  const bool isSameScene = player.hasSceneStateData() && player.sceneStateData().value &&
                           player.sceneStateData().value->ActiveScene == action.ActiveSceneId;
  if (!isSameScene) CharactersHelper::ClearCharsActiveState();

  auto state = std::make_shared<SceneStateData>();
  state->ActiveScene = action.ActiveSceneId;
  if (player.hasActiveScene()) {
    player.activeScene().value = action.ActiveSceneId;
  } else {
    player.SetActiveScene(action.ActiveSceneId);
  }
  player.ReplaceSceneStateData(state);
  // Taken from the fresh state, so it is that state's initial value and not the one of the scene
  // left.
  player.ReplaceOpenedScene(state->OpenedScene);
  CharactersHelper::ChangeScene(_contexts);
}

}  // namespace ember
