/*
 * Adds two lists of scenes to those already loaded and leaves out the ones that are there. The
 * first list goes through a frame-by-frame routine or through a chain of streams, and both set the
 * time scale to 1 before they call back. The second list freezes game time itself, and the proxy
 * scene is unloaded after it.
 */
#include "app/loading/scenes_loader_main.h"

#include <fmt/core.h>

#include "app/loading/loading.h"
#include "app/loading/scene_streams.h"
#include "ecs/contexts.h"
#include "ecs/contexts/shared_context.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"

namespace ember {
namespace {

constexpr float kSettleSeconds = 0.1f;

}  // namespace

void ScenesLoaderMain::LoadScenesNoAsync(Completion callbackCompleted, StepReport callbackStep) {
  StartRoutine(LoadOneByOne(std::move(callbackCompleted), std::move(callbackStep)));
}

void ScenesLoaderMain::LoadScenes(Completion callbackCompleted, std::function<void(int)> callbackStep) {
  // The count is held by pointer, so copies of the lambda go on with the same one. Scenes left out
  // of the chain are not counted: with two of five loaded already, the steps are 1, 2 and 3.
  const auto step = [callbackStep, count = std::make_shared<int>(0)] { callbackStep(++*count); };
  const auto finish = [callbackCompleted] {
    GameTime::SetScale(1);
    if (callbackCompleted) callbackCompleted();
  };
  MissingScenesLoad(_scenes).Subscribe(this, {.onNext = step, .onComplete = finish});
}

void ScenesLoaderMain::LoadOtherScenes() {
  // Set before the loads begin, so a second call while they run does nothing either.
  if (std::exchange(_wasLoaded, true)) return;
  GameTime::SetScale(0);
  const auto finish = [this] {
    GameTime::SetScale(1);
    StartRoutine(UnloadProxy());
  };
  MissingScenesLoad(_Otherscenes).Subscribe(this, {.onComplete = finish});
}

void ScenesLoaderMain::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_scenes", _scenes, SceneName{});
  fields("_Otherscenes", _Otherscenes, SceneName{});
  fields.Action("LoadOtherScenes", this, &ScenesLoaderMain::LoadOtherScenes);
}

void ScenesLoaderMain::OnStart() {
  GetNode().MakePersistent();
  Contexts::sharedInstance().StartRecordLogs();
}

Routine ScenesLoaderMain::LoadOneByOne(Completion callbackCompleted, StepReport callbackStep) {
  co_await NextFrame{};
  for (int i = 0; i < GetScenesCount(); ++i) {
    if (Scenes().Find(_scenes[i])) continue;
    // Tells of the entry before this one, which is why the first has nothing to report. If the
    // second of three scenes is loaded already, the callback hears 2 and then 3.
    if (i > 0) Report(callbackStep, i);
    // Its files are read a frame ahead, so that no frame does both.
    Scenes().ReadAhead(_scenes[i]);
    co_await NextFrame{};
    Scenes().Load(_scenes[i], LoadMode::Additive);
    // Taken after the request, so the time in the next report leaves out the reading ahead.
    _last = GameTime::RealNow();
    co_await NextFrame{};
  }
  if (!_scenes.empty()) Report(callbackStep, GetScenesCount());

  co_await Seconds{kSettleSeconds};
  GameTime::SetScale(1);
  if (callbackCompleted) callbackCompleted();
}

Routine ScenesLoaderMain::UnloadProxy() {
  co_await Seconds{kSettleSeconds};
  Contexts::sharedInstance().shared.loading().value->UnloadSimply(SceneNames::ProxyMain);
}

void ScenesLoaderMain::Report(const StepReport& callbackStep, int index) const {
  const std::string text = fmt::format(" Scene: {}: {:.3f}", _scenes[index - 1], GameTime::RealNow() - _last);
  Log::Message("Loading process: " + text);
  callbackStep(index, text);
}

}  // namespace ember
