/*
 * Changes scenes behind the loading screen, as a chain of streams that run one after another:
 * cover, switch the town's masters, unload, load, and at the end uncover. Load and Unload do
 * nothing while a change is under way. Cover marks the shared loading entity as active and
 * MarkArrived clears it. The masters are switched by a routine of its own, for which the chain
 * does not wait. The chains are subscribed on the loading screen, and the town rests while another
 * scene covers it.
 */
#include "app/loading/loading.h"

#include <algorithm>

#include "app/loading/loading_screen.h"
#include "app/loading/scene_streams.h"
#include "ecs/contexts.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "engine/core/engine_log.h"
#include "engine/iso/iso_object.h"
#include "engine/scene/node.h"
#include "foundation/coroutine_helper.h"
#include "foundation/log.h"
#include "social/analytics/firebase_manager.h"
#include "town/characters/sleeping_figures.h"
#include "town/quests/playable_extensions.h"

namespace ember {
namespace {

constexpr float kHideDelay = 1;
/// The masters are switched a moment apart, so that no one frame wakes the whole town.
constexpr float kPauseAfterMainMaster = 0.05f;
constexpr float kPauseAfterMaster = 0.01f;

// Copies the references, because the switching is spread over several frames.
std::vector<Ref<Node>> SceneMasters(InputContext& input) {
  std::vector<Ref<Node>> masters;
  for (const InputEntity& entity : input.Group(InputMatcher::SceneMaster()).Entities()) {
    masters.push_back(entity.sceneMaster().SceneMasterGameobject);
  }
  return masters;
}

std::vector<Ref<IsoObject>> CharacterBodies(CharactersContext& characters) {
  std::vector<Ref<IsoObject>> bodies;
  for (const CharactersEntity& character : characters.Group(CharactersMatcher::CharacterView()).Entities()) {
    if (character.hasIsoObjectReference()) bodies.push_back(character.isoObjectReference().value);
  }
  return bodies;
}

void Enable(const std::vector<Ref<IsoObject>>& bodies, bool isEnabled) {
  for (const Ref<IsoObject>& body : bodies) {
    if (body) body->SetEnabled(isEnabled);
  }
}

/// Takes it out of the list.
void SwitchMainMaster(std::vector<Ref<Node>>& masters, bool isActive) {
  // Having no masters at all is accepted in silence; masters without the main one are reported as
  // an error.
  if (masters.empty()) return;
  const auto isMain = [](const Ref<Node>& master) { return master && master->name == Loading::kMainMasterName; };
  const auto main = std::ranges::find_if(masters, isMain);
  if (main == masters.end())
    return EngineLog::Error(std::string("No scene master is named ") + Loading::kMainMasterName);
  (*main)->SetActive(isActive);
  // Taken out so that the loop over the others does not switch it a second time.
  masters.erase(main);
}

void ReportTownLoaded() {
  FirebaseManager* analytics = Analytics();
  if (!analytics) return;
  analytics->LoadingGameStep(LoadingParametrs::MetaEndLoading);
  analytics->LoadingGameStep(LoadingParametrs::MetaWasLoaded);
}

}  // namespace

Loading::Loading(LoadingScreen& loadingScreen, Contexts& contexts)
    : _loadingScreen(loadingScreen), _contexts(contexts) {}

void Loading::MarkArrived(Contexts& contexts) {
  if (const Ref<SharedEntity> entity = contexts.shared.loadingEntity()) entity->SetActive(false);
}

LoadingScreen& Loading::GetLoadingScreen() const { return *_loadingScreen; }

void Loading::Load(const std::string& sceneName, bool unloadFirst) {
  if (_contexts.IsLoading()) return;
  // Cover does its first work right here, while the list is being built; the switching of the
  // masters waits for its turn in the chain.
  std::vector<Stream> steps{Cover(sceneName, true), ChangeSceneMasterActivity(false)};
  // Unloads the scene of the same name, so that it is loaded afresh.
  if (unloadFirst) steps.push_back(UnloadAsync(sceneName));
  // This scene is added to what is loaded, so the active one must be unloaded by hand. Its name is
  // read now, before any step has run.
  if (sceneName == SceneNames::Game) steps.push_back(UnloadAsync(Scenes().Active().Name()));
  steps.push_back(LoadAsync(sceneName));

  const auto finish = [this, sceneName] {
    // The puzzle's screen is only put in order here and stays up; for the other scenes it is
    // hidden.
    if (sceneName == SceneNames::Match3) {
      _loadingScreen->UpdateOrder();
    } else {
      Uncover();
    }
    OnLoadSceneAction->Raise(sceneName);
  };
  Stream::Concat(std::move(steps)).Subscribe(_loadingScreen.Get(), {.onComplete = finish});
}

void Loading::Unload(const std::string& sceneName, std::function<void()> callback) {
  Log::Message("Unload scene start: " + sceneName);
  if (_contexts.IsLoading()) return;
  // Raised before the chain starts, while the scene is still loaded.
  OnUnloadSceneAction->Raise(sceneName);

  const auto finish = [this, sceneName, callback] {
    // A caller with a callback takes over the end: the screen is not hidden here, and the chain
    // does not wake the masters either.
    if (callback) {
      callback();
    } else {
      Uncover();
    }
    if (sceneName == SceneNames::Menu) ReportTownLoaded();
  };
  Stream::Concat({Cover(sceneName, false), UnloadAsync(sceneName), callback ? fake() : ChangeSceneMasterActivity(true)})
      .Subscribe(_loadingScreen.Get(), {.onComplete = finish});
}

// Works without the cover, the check for a running change and the unload event, but still wakes
// the town and hides the screen.
void Loading::UnloadSimply(const std::string& sceneName) {
  UnloadAsync(sceneName).Then(ChangeSceneMasterActivity(true)).Subscribe(_loadingScreen.Get(), {.onComplete = [this] {
                                                                           Uncover();
                                                                         }});
}

Stream Loading::ChangeSceneMasterActivity(bool isActive) {
  return Stream::Do([this, isActive] {
    if (isActive) {
      _contexts.systemsActivateEvent.Raise();
    } else {
      // The characters' actions are cleared before the systems are told to stop.
      _contexts.characters.ClearActions();
      _contexts.systemsDeactivateEvent.Raise();
    }
    // Not on the screen, which may be inactive.
    CoroutineHelper::Instance().StartRoutine(ResetScenes(&_contexts, isActive));
  });
}

Stream Loading::UnloadAsync(const std::string& sceneName) { return SceneUnload(sceneName); }

Stream Loading::LoadAsync(const std::string& sceneName) {
  // These two are added beside the loaded scenes; any other scene replaces them.
  const bool isAdded = sceneName == SceneNames::Match3 || sceneName == SceneNames::Game;
  return SceneLoad(sceneName, isAdded ? LoadMode::Additive : LoadMode::Single);
}

Stream Loading::Cover(const std::string& sceneName, bool isLoad) {
  // Set at the call and not when the stream is subscribed, so the change counts as begun at once.
  _contexts.shared.loadingEntity()->SetActive(true);
  _loadingScreen->GetNode().SetActive(true);
  _loadingScreen->SetHint(sceneName == SceneNames::Match3, isLoad);
  _loadingScreen->DoShowAnimation();
  const Ref<TimelineDirector> director = _loadingScreen->Director;
  // The screen's timeline also ends when the game quits in the middle of it; the change of scene then goes no further.
  return PlayableExtensions::PlayAsObservable(director, _loadingScreen->Show).Then(Stream::Defer([director] {
    // Deferred, so that the director is looked at after its timeline and not while the chain is
    // built. With Never, neither the later steps nor the completion run.
    return director && director->IsRunning() ? Stream() : Stream::Never();
  }));
}

void Loading::Uncover() {
  _loadingScreen->UpdateOrder();
  _loadingScreen->DoHide(kHideDelay);
}

// Four masters take at least 0.05 + 3 * 0.01 = 0.08 seconds before the world loop's event is
// raised. Nodes and bodies can vanish during the pauses, which is why they are tested before use.
Routine Loading::ResetScenes(Contexts* contexts, bool isActive) {
  std::vector<Ref<Node>> masters = SceneMasters(contexts->input);
  const std::vector<Ref<IsoObject>> bodies = CharacterBodies(contexts->characters);

  // The characters live outside the masters; behind a covering scene they rest with them, bodies and figures.
  if (isActive) {
    SleepingFigures::Wake();
  } else {
    SleepingFigures::PutToSleep(contexts->characters);
  }
  SwitchMainMaster(masters, isActive);
  co_await Seconds{kPauseAfterMainMaster};
  for (const Ref<Node>& master : masters) {
    if (master) master->SetActive(isActive);
    co_await Seconds{kPauseAfterMaster};
  }
  // Raised when the town goes to sleep as well as when it wakes.
  contexts->enabledWorldLoopEvent.Raise();

  // Has the characters sorted anew among what has just woken.
  Enable(bodies, false);
  // On the way to sleep the bodies stay disabled, and the next waking enables them again.
  if (!isActive) co_return;
  co_await Seconds{kPauseAfterMaster};
  Enable(bodies, true);
}

}  // namespace ember
