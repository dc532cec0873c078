/*
 * Builds the start screen's systems and drives them from the behaviour's callbacks: made on
 * creation, initialized at the start, then executed and cleaned up in each update. If a version
 * update is needed, `Systems` stays null, and the later callbacks check for that and do nothing.
 */
#include "app/start/start_screen_loop.h"

#include "app/loading/loading.h"
#include "app/loading/loading_screen.h"
#include "app/loading/loading_systems.h"
#include "app/world/world_systems.h"
#include "ecs/contexts.h"
#include "engine/scene/scene_fields.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/content/content_updater.h"
#include "foundation/injectable_behavour.h"
#include "persistence/saving/initialize_player_data_system.h"
#include "persistence/saving/sync_player_data_system.h"
#include "social/initialize_plugins_system.h"

namespace ember {

std::unique_ptr<SystemList> StartScreenLoop::CreateSystems(Contexts& contexts) const {
  auto systems = std::make_unique<SystemList>();
  systems->Add<SyncPlayerDataSystem>(contexts);
  systems->Add<InitializePlayerDataSystem>(contexts);
  systems->Add<InitializePluginsSystem>(contexts, true, gameConfig);
  // Makes the switcher that `LoadGameSceneSystems` looks up when it reacts.
  systems->Add<InitializeLoadingSystem>(contexts, LoadingScreen);
  systems->Add<LoadGameSceneSystems>(contexts);
  return systems;
}

void StartScreenLoop::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("LoadingScreen", LoadingScreen);
  fields("InjectableBehavour", InjectableBehavour);
  fields("gameConfig", gameConfig);
}

void StartScreenLoop::OnCreate() {
  if (*ContentUpdater::_needVersionUpdate) return;
  Contexts& contexts = Contexts::sharedInstance();
  InjectableBehavour->Inject(contexts);
  Systems = CreateSystems(contexts);
  InstallTownCollections(contexts);
}

void StartScreenLoop::OnStart() {
  if (!Systems) return;
  Systems->Initialize();
  // Must follow `Initialize`, which makes the switcher in the first run; earlier, there would be
  // nothing to mark. On a return to this screen it clears `Active`, without which further changes
  // of scene would be dropped.
  Loading::MarkArrived(Contexts::sharedInstance());
}

void StartScreenLoop::OnUpdate() {
  if (!Systems) return;
  Systems->Execute();
  Systems->Cleanup();
}

void StartScreenLoop::OnDestroy() {
  // `OnUpdate` will not come again, so this is the last chance to clean up.
  if (Systems) Systems->Cleanup();
}

}  // namespace ember
