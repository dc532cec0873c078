/*
 * Copies the player's data into the display when it changes. One system refreshes the top panel,
 * and the other passes the level number to the entities that carry a listener. Both ignore the
 * changed entities they are given and read the values anew through `Contexts`.
 */
#include "ui/hud/hud_systems.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/widgets/ui_text.h"
#include "ui/hud/match3_level_listener.h"
#include "ui/hud/top_panel.h"

namespace ember {

UpdateTopPanelSystem::UpdateTopPanelSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::Coins()), _contexts(contexts) {
  // The base is given only the coins; with these two, a change of any of the three refreshes all
  // the labels.
  Watch(PlayerDataMatcher::Stars());
  Watch(PlayerDataMatcher::Lives());
}

void UpdateTopPanelSystem::React(const EntityList<PlayerDataEntity>&) {
  // Used unchecked, so the panel must exist before the first reaction.
  TopPanel& panel = *TopPanel::Of(_contexts);
  panel.CoinsLabel->text = FormatCoins(Contexts::Coins());
  panel.StarsLabel->text = std::to_string(Contexts::Stars());
  panel.UpdateLivesCounter();
}

UpdateMatch3LevelNumberSystem::UpdateMatch3LevelNumberSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::CurrentMatch3Level()), _contexts(contexts) {}

void UpdateMatch3LevelNumberSystem::Initialize() {
  // Replacing the level, even by the value it has, makes the system react once at the start.
  _contexts.playerData.ReplaceCurrentMatch3Level(Contexts::Match3Level());
}

void UpdateMatch3LevelNumberSystem::React(const EntityList<PlayerDataEntity>&) {
  for (GameUIEntity& entity : _contexts.gameUI.Group(GameUIMatcher::Match3NumberListener()).Entities()) {
    entity.match3NumberListener().value->LevelChangedHandler(Contexts::Match3Level());
  }
}

}  // namespace ember
