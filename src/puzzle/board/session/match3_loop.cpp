/*
 * Owns the list of systems that serves the puzzle scene and drives it with the scene's life: built
 * and initialised in OnCreate, executed and cleaned up each frame, torn down on a forced reload or
 * in OnDestroy. The list sits in a shared slot that static code can empty, and an empty slot means
 * that nothing runs. When no controller exists yet, OnCreate also supplies one, together with the
 * popup entities.
 */
#include "puzzle/board/session/match3_loop.h"

#include "app/loading/loading_screen.h"
#include "app/loading/loading_systems.h"
#include "economy/lives/live_cooldown_system.h"
#include "economy/videos/match3_video_watched_system.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/feature.h"
#include "engine/scene/scene_fields.h"
#include "events/systems/events_different_reactions_system.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/registries/popups_decompose.h"
#include "persistence/saving/initialize_player_data_system.h"
#include "persistence/saving/save_data_system.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/m3_controller.h"
#include "social/friends/get_app_request_facebook_system.h"
#include "social/friends/request_facebook_friends_system.h"
#include "social/friends/send_app_request_system.h"
#include "social/friends/update_ask_lives_popup_system.h"
#include "social/initialize_plugins_system.h"
#include "ui/popups/popup_systems.h"
#include "ui/root/injectable_collection.h"

namespace ember {

void Match3Loop::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("LoadingScreen", LoadingScreen);
  fields("RuntimeData", RuntimeData);
  fields("GameConfig", GameConfig);
  fields("PopupsConfig", PopupsConfig);
  fields("InjectableCollection", InjectableCollection);
}

std::unique_ptr<SystemList> Match3Loop::CreateSystems(Contexts& contexts,
                                                      const TemplateRef<ember::LoadingScreen>& screen,
                                                      Ref<RunTimeData> hub) {
  // Only builds the list. Whoever receives it has to call Initialize before the first Execute, as
  // OnCreate and OnUpdate do.
  auto systems = std::make_unique<Feature>("Match3Loop");
  systems->Add<InitializeLoadingSystem>(contexts, screen);
  systems->Add<InitializePlayerDataSystem>(contexts);
  systems->Add<SaveDataSystem>(contexts);
  systems->Add<LiveCooldownSystem>(contexts);
  systems->Add<match3::VideoWatchedSystem>(contexts, hub);
  // The config reference is left empty; OnCreate has by then put its own GameConfig, if it has
  // one, into the asset context.
  systems->Add<InitializePluginsSystem>(contexts, true, AssetRef<GameConfigManager>());
  systems->Add<DropClicksSystem>(contexts);
  systems->Add<ClickOnPopupButtonSystem>(contexts);
  systems->Add<CreatePopupSystem>(contexts);
  systems->Add<OpenPopupSystem>(contexts);
  systems->Add<ClosePopupSystem>(contexts);
  systems->Add<PopupBackgroundSystem>(contexts);
  systems->Add<OpenClosePopupSystem>(contexts);
  systems->Add<EventsDifferentReactionsSystem>(contexts);
  systems->Add<SendAppRequestSystem>(contexts);
  systems->Add<UpdateAskLivesPopupSystem>(contexts);
  systems->Add<GetAppRequestFacebookSystem>(contexts);
  systems->Add<RequestFacebookFriendsSystem>(contexts);
  return systems;
}

void Match3Loop::StopAndClear() {
  // A reference to the slot itself, so the reset below empties it for OnUpdate too.
  std::unique_ptr<SystemList>& systems = *_systems;
  // Makes a second call harmless, as when a forced reload is followed by OnDestroy.
  if (!systems) return;
  // Teardown needs the systems alive, so the list is destroyed only after it.
  systems->TearDown();
  systems->SetReacting(false);
  systems.reset();
}

void Match3Loop::OnCreate() {
  _contexts = &Contexts::sharedInstance();
  Project::OnForceReload->Add(this, [] { StopAndClear(); });

  if (!M3Controller::Instance()) {
    M3Controller& controller = GetNode().Add<M3Controller>();
    // Subscribed directly, without waiting for a scene-loaded event, so this controller hears the
    // level that is about to start.
    controller.SubscribeToEngine();
    if (PopupsConfig) PopupsConfig->CreateEntities(*_contexts);
  }
  // Config and injected assets go into the contexts before the systems are created, so that
  // constructors and Initialize can already find them.
  if (GameConfig) _contexts->assets.ReplaceGameConfig(GameConfig.Get());
  if (InjectableCollection) InjectableCollection->Inject(*_contexts);

  *_systems = CreateSystems(*_contexts, LoadingScreen, RuntimeData);
  (*_systems)->Initialize();
}

void Match3Loop::OnUpdate() {
  // After a forced reload the component can still get frames while the slot is empty.
  if (!*_systems) return;
  (*_systems)->Execute();
  (*_systems)->Cleanup();
}

void Match3Loop::OnDestroy() { StopAndClear(); }

}  // namespace ember
