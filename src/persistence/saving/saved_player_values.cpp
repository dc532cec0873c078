/*
 * Moves the values of saved records into the player's components with plain Replace calls. Times
 * go through one shared conversion from seconds, and a town record is completed in place before
 * the player's context receives it. The functions keep no state of their own, so their results
 * land in the contexts and in the town record that the caller passes in.
 */
#include "persistence/saving/saved_player_values.h"

#include <memory>

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "foundation/config/general_configuration.h"
#include "foundation/roots/configurable_root.h"
#include "persistence/premium_data.h"
#include "persistence/records/resource_data.h"
#include "persistence/records/scene_state_data.h"

namespace ember {

// Counts from the fixed base `DataConst`: 86400 gives the instant one day after it, and 0 gives
// the base itself.
DateTime SavedInstant(double secondsSince1970) {
  return LivesCooldownComponent::DataConst + TimeSpan::FromSeconds(secondsSince1970);
}

void ReplaceAccountValues(PlayerDataContext& player, const ResourceData& data) {
  player.ReplacePremiumData(
      std::make_shared<PremiumData>(PremiumData{data.EtaPremiumLastOpenTime, data.PremiumActivated}));
  player.ReplacePremiumDailyCompleted(data.IsPremiumDailyCompleted);
  player.ReplaceIsHavePurchasesData(data.IsHavePurchases);
  // Built from nothing, so a key that the player had and the record lacks does not stay.
  KeyValueStore values;
  for (const auto& [key, value] : data.KeyValue) values.Set(key, value);
  player.ReplaceKeyValueData(std::move(values));
  player.ReplacePurchasesData(data.Purchases);
}

void ReplaceInfiniteCooldowns(PlayerDataContext& player, const ResourceData& data) {
  player.ReplaceInfiniteLivesCooldown({}, SavedInstant(data.EtaInfLiveTime));
  player.ReplaceInfinitePreBooster1Cooldown({}, SavedInstant(data.EtaInfPreBooster1Time));
  player.ReplaceInfinitePreBooster2Cooldown({}, SavedInstant(data.EtaInfPreBooster2Time));
  player.ReplaceInfinitePreBooster3Cooldown({}, SavedInstant(data.EtaInfPreBooster3Time));
}

// `town` must not be null, and the caller's record changes too: the start scene and the migrated
// buildings are written into it.
bool ReplaceTown(Contexts& contexts, const std::shared_ptr<SceneStateData>& town) {
  const bool takesStartScene =
      town->ActiveScene.empty() && contexts.assets.hasConfigurableRoot() && contexts.assets.configurableRoot().value;
  if (takesStartScene) {
    const ConfigurableRoot& root = *contexts.assets.configurableRoot().value;
    town->ActiveScene = root.GeneralConfiguration->GeneralConfigurationDescription.StartScene;
  }
  // Done before the record is handed over, so the component receives buildings that are already
  // migrated.
  town->MigrateBuildings();
  PlayerDataContext& player = contexts.playerData;
  player.ReplaceActiveScene(town->ActiveScene);
  player.ReplaceSceneStateData(town);
  player.ReplaceOpenedScene(town->OpenedScene);
  return takesStartScene;
}

}  // namespace ember
