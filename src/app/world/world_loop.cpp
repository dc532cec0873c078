/*
 * Runs the town from the loading of its scenes to its tear-down. The auto loader fetches missing
 * scenes, wakes the areas and enables the loop, which hooks itself to the shared contexts and
 * builds two lists of systems in a routine spread over frames. One flag, set near the routine's
 * end, lets the lists run; the other, switched by the activate and deactivate events, decides
 * whether they react and clean up. Destruction takes down the systems before the entities.
 */
#include "app/world/world_loop.h"

#include <ranges>

#include "app/loading/loading.h"
#include "app/loading/loading_screen.h"
#include "app/loading/scene_streams.h"
#include "app/world/world_systems.h"
#include "ecs/context_hooks.h"
#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/core/error.h"
#include "engine/scene/scene_fields.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/records/analytics_tutor_state_data.h"
#include "social/analytics/firebase_manager.h"
#include "social/network/facebook_manager.h"
#include "town/story/scene_blackout_collection.h"
#include "ui/root/injectable_collection.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

/// The tutorial steps that say where a player first met the town: before the first level, or after it.
constexpr int kNewPlayerStep = -1;
constexpr int kSeasonedPlayerStep = 0;

void ReadPlayerName(PlayerDataContext& player) {
  std::optional<std::string> name = FileManager::ReadTextFromFile(Paths::PlayerNameFilePath());
  // When no text comes back, the name already in the context stays.
  if (name) player.ReplacePlayerName(std::move(*name));
}

void ReportTutorialStart(const PlayerDataContext& player) {
  FirebaseManager* analytics = Analytics();
  if (!analytics) return;
  // A player at level 1 is reported with step -1. One at level 5 is reported with step 0, but only
  // if step -1 is not recorded as completed, since that record means the first meeting has been
  // reported already.
  if (Contexts::Match3Level() == 1) {
    analytics->TutorialStep(kNewPlayerStep);
  } else if (!player.analyticsTutorStateData().value->IsCompleted(kNewPlayerStep)) {
    analytics->TutorialStep(kSeasonedPlayerStep);
  }
}

// The player's data is not on this list, so it is not cleared here with the town's entities.
void DestroyTownEntities(Contexts& contexts) {
  contexts.aI.DestroyEntities();
  contexts.input.DestroyEntities();
  contexts.assets.DestroyEntities();
  contexts.buildings.DestroyEntities();
  contexts.characters.DestroyEntities();
  contexts.gameUI.DestroyEntities();
  contexts.quests.DestroyEntities();
  contexts.quests.ClearChapters();
}

}  // namespace

void AutoLoadScenes::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Scenes", Scenes, SceneName{});
  fields("WorldLoop", WorldLoop);
}

void AutoLoadScenes::OnStart() {
  MissingScenesLoad(Scenes).Subscribe(this, {.onComplete = [this] { WakeTown(); }});
}

void AutoLoadScenes::WakeTown() {
  // Without a loop to start, the scenes are loaded but none of their nodes is woken here.
  if (!WorldLoop) return;
  InstallTownCollections(Contexts::sharedInstance());
  const std::vector<Scene*> loaded = ember::Scenes().Loaded();
  // The first loaded scene is left out. With three loaded, the second and third each get their
  // first root node switched on; a scene without roots is passed over.
  for (const Scene* area : loaded | std::views::drop(1)) {
    const std::vector<Node*> roots = area->Roots();
    if (!roots.empty()) roots.front()->SetActive(true);
  }
  // Comes last, so that the collections are installed and the areas awake before the loop is
  // enabled.
  WorldLoop->SetEnabled(true);
}

void WorldLoop::EnabledWorlLoop() {
  // Once the build has finished, this event changes nothing.
  if (!_isInit) SetEnabled(true);
}

void WorldLoop::ActivateAllSystems() {
  // Before the build has finished the request is dropped; the routine marks the arrival itself.
  if (!_isInit) return;
  InjectableCollection->Reinject();
  SetReacting(true);
  Loading::MarkArrived(*_contexts);
}

void WorldLoop::DeacticateAllSystems() {
  if (_isInit) SetReacting(false);
}

void WorldLoop::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_autoLoadScenes", _autoLoadScenes);
  fields("LoadingScreen", LoadingScreen);
  fields("MusicPlayerPrefab", MusicPlayerPrefab);
  fields("SceneMasterComponent", SceneMasterComponent);
  fields("InjectableCollection", InjectableCollection);
}

void WorldLoop::OnCreate() {
  _contexts = &Contexts::sharedInstance();
  _contexts->input.ReplaceSceneBlackoutCollection(std::make_shared<SceneBlackoutCollection>(*_contexts));
  ContextsHelper::Init(*_contexts);

  const Ref<Node> master = SceneMasterComponent.SceneMasterGameobject;
  _contexts->input.CreateEntity().AddSceneMaster(master);
  // The entity above already holds the node, so it can be found and woken later. With the auto
  // loader enabled it stays on.
  if (!_autoLoadScenes->IsEnabled()) master->SetActive(false);

  InjectableCollection->Inject(*_contexts);
  // The player is shared, so a loop that is created while one exists must not add a second.
  if (!*MusicPlayer::SharedInstance) MusicPlayerPrefab.Instantiate();

  _contexts->enabledWorldLoopEvent.Add(this, &WorldLoop::EnabledWorlLoop);
  _contexts->systemsActivateEvent.Add(this, &WorldLoop::ActivateAllSystems);
  _contexts->systemsDeactivateEvent.Add(this, &WorldLoop::DeacticateAllSystems);
}

void WorldLoop::OnStart() { StartRoutine(Build()); }

void WorldLoop::OnPause(bool) {
  // The flag is ignored, so pausing and resuming both stop the camera, and a movement under way
  // does not carry on afterwards. Without a camera entity there is nothing to stop.
  if (const Ref<InputEntity> camera = _contexts->input.cameraEntity()) camera->ReplaceMovementSpeed({0, 0});
}

void WorldLoop::OnDestroy() {
  // The systems are torn down while their entities still exist. There are none yet if the loop is
  // destroyed before the routine has got past its first wait.
  if (_systems) _systems->TearDown();
  SetReacting(false);
  DestroyTownEntities(*_contexts);
  ContextsHelper::TearDown(*_contexts);

  // The contexts are shared and would otherwise go on calling a loop that is gone.
  _contexts->enabledWorldLoopEvent.RemoveAll(this);
  _contexts->systemsActivateEvent.RemoveAll(this);
  _contexts->systemsDeactivateEvent.RemoveAll(this);
}

// Makes and initializes both lists at the end of a frame, and marks the arrival in the next. Until
// the flag is set there, Run returns at once, so no system executes before both lists have been
// initialized.
Routine WorldLoop::Build() {
  co_await EndOfFrame{};
  _systems = CreateWorldSystems(*_contexts, LoadingScreen);
  _systems->Initialize();
  _lateUpdateSystems = CreateLateWorldSystems(*_contexts);
  _lateUpdateSystems->Initialize();
  // An error that escaped here would end the routine before the flag is set, and the systems would
  // never run.
  Guard("reading the player's name", [this] { ReadPlayerName(_contexts->playerData); });

  co_await NextFrame{};
  Loading::MarkArrived(*_contexts);
  _isInit = true;
  ReportTutorialStart(_contexts->playerData);
  if (FacebookManager::NeedToSave) {
    FacebookManager::LockNeedSave(false);
    _contexts->playerData.Save();
  }
}

// The flag also vouches for the pointer, as both lists exist by the time it is set. Systems
// execute even while the loop is not reacting; only their clean-up is left out.
void WorldLoop::Run(SystemList* systems) const {
  if (!_isInit) return;
  systems->Execute();
  // The puzzle's loop runs later in the tick, and a clean-up here would wipe the clicks and requests meant for it.
  if (_isReacting) systems->Cleanup();
}

void WorldLoop::SetReacting(bool isReacting) {
  _isReacting = isReacting;
  // Either list may still be missing, because destruction can come before the routine has made
  // them.
  if (_systems) _systems->SetReacting(isReacting);
  if (_lateUpdateSystems) _lateUpdateSystems->SetReacting(isReacting);
}

}  // namespace ember
