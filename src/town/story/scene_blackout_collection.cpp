#include "town/story/scene_blackout_collection.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "foundation/log.h"
#include "persistence/data_types.h"
#include "town/story/scene_blackout.h"

namespace ember {

void SceneBlackoutCollection::Add(SceneBlackout& sceneBlackout) {
  const std::string name = sceneBlackout.SceneName();
  if (Find(name)) {
    Log::MessageWarning("Scene " + name + " already have Blackout.");
    return;
  }
  _sceneBlackouts.emplace_back(sceneBlackout);
  // A location's scene may load after the opened list was restored: its cover comes off as it arrives.
  if (const std::vector<std::string>* opened = OpenedBlackouts();
      opened && std::ranges::find(*opened, name) != opened->end()) {
    SetBlackoutActiveWithoutAnimation(name, false);
  }
}

std::vector<std::string>* SceneBlackoutCollection::OpenedBlackouts() const {
  const PlayerDataContext& player = _contexts.playerData;
  return player.hasOpenedScene() ? player.openedScene().value.get() : nullptr;
}

void SceneBlackoutCollection::SetBlackoutActive(std::string_view sceneName, bool isActive) {
  Switch(sceneName, isActive, true);
}

void SceneBlackoutCollection::SetBlackoutActiveWithoutAnimation(std::string_view sceneName, bool isActive) {
  Switch(sceneName, isActive, false);
}

void SceneBlackoutCollection::RestoreOpenedBlackouts() {
  const std::vector<std::string>* opened = OpenedBlackouts();
  if (!opened) return;
  // Lifting a cover never adds to the list, which is already there; a copy keeps the walk safe all the same.
  for (const std::string& name : std::vector<std::string>(*opened)) SetBlackoutActiveWithoutAnimation(name, false);
}

SceneBlackout* SceneBlackoutCollection::Find(std::string_view sceneName) const {
  for (const Ref<SceneBlackout>& blackout : _sceneBlackouts) {
    if (blackout && blackout->SceneName() == sceneName) return blackout.Get();
  }
  return nullptr;
}

void SceneBlackoutCollection::Switch(std::string_view sceneName, bool isActive, bool isAnimated) {
  SceneBlackout* blackout = Find(sceneName);
  const std::string name(sceneName);
  if (!blackout) {
    Log::MessageWarning("Not found blackout for " + name + " scene");
    return;
  }
  isAnimated ? blackout->SetActive(isActive) : blackout->SetActiveWithoutAnimation(isActive);
  Log::Message("Set scene " + name + " " + (isActive ? "closed" : "open") + (isAnimated ? "" : " without animation"));

  std::vector<std::string>* opened = OpenedBlackouts();
  if (isActive || !opened || std::ranges::find(*opened, name) != opened->end()) return;
  // In place: the saved scene state holds this very list, and no system is to hear of it. It is saved at once, as
  // nothing else may save the town before the game is quit.
  opened->push_back(name);
  _contexts.playerData.Save(DataTypes::Objects);
}

}  // namespace ember
