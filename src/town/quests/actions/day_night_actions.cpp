/*
 * Two story steps drive one night camera, each fading the alpha of its background. The night step
 * snaps that camera to opaque black, shows it and fades to the alpha remembered by its factory;
 * the day step fades back to opaque and then puts everything away. Analytics calls and the look at
 * the active character happen in `Create`, while the night itself is looked up inside `Defer`,
 * when the stream is subscribed.
 */
#include "town/quests/actions/day_night_actions.h"

#include "app/town/night/night_behaviour_collection.h"
#include "app/town/night_manager.h"
#include "ecs/contexts.h"
#include "ecs/contexts/input_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/node.h"
#include "foundation/log.h"
#include "social/analytics/firebase_manager.h"
#include "town/characters/characters_helper.h"
#include "town/quests/actions/move_camera_actions.h"

namespace ember {
namespace {

/// The night's overlay, when the town has one with its camera.
NightManager* Night(const Contexts& contexts) {
  const InputContext& input = contexts.input;
  NightManager* night = input.hasNightManager() ? input.nightManager().value.Get() : nullptr;
  // A manager without its camera counts as no night, so callers may use `NightCamera` unchecked
  // after a non-null result.
  if (!night || !night->NightCamera) {
    Log::MessageWarning("The town has no night to change");
    return nullptr;
  }
  return night;
}

void SwitchNightNodes(const Contexts& contexts, bool isNight) {
  const InputContext& input = contexts.input;
  if (!input.hasNightBehaviourCollection() || !input.nightBehaviourCollection().value) return;
  NightBehaviourCollection& nodes = *input.nightBehaviourCollection().value;
  isNight ? nodes.TurnOn() : nodes.TurnOff();
}

/// Fades the night camera's background to that alpha, as the night manager says.
Stream FadeNight(NightManager& night, float alpha) {
  return Stream::Create(
      [camera = night.NightCamera, alpha, time = night.AnimationTime, curve = night.Curve](const Observer& observer) {
        Tweens::Value<float>(
            *camera, [camera] { return camera->background.a; }, [camera](float value) { camera->background.a = value; },
            alpha, time)
            .Eased(curve)
            .WhenDone(observer.Owner(), [observer] { observer.Complete(); });
      });
}

}  // namespace

// The alpha has to be read here, because both steps later overwrite it on the camera itself. With
// a remembered alpha of 0.6, night fades from 1 to 0.6 and day from 0.6 to 1; read after a day, it
// would be 1.
StartNightActionFactory::StartNightActionFactory(Contexts& contexts) : _contexts(contexts) {
  if (const InputContext& input = contexts.input; input.hasNightManager() && input.nightManager().value) {
    if (const Ref<OrthoCamera>& camera = input.nightManager().value->NightCamera) _nightColor = camera->background;
  }
}

Stream StartNightActionFactory::Create(QuestsEntity& /*questsEntity*/,
                                       const QuestPostActionDescription* /*questPostActionDescription*/) const {
  if (FirebaseManager* analytics = Analytics()) analytics->LocationDayComplete();
  if (const std::string active = CharactersHelper::GetActiveCharacter(); !active.empty()) {
    MoveCameraToCharacterAction look;
    look.CharacterId = active;
    _contexts.MoveCameraToCharacter(look, -1);
  }
  return Stream::Defer([&contexts = _contexts, nightAlpha = _nightColor.a] {
    NightManager* night = Night(contexts);
    if (!night) return Stream();
    // Set before the camera's node wakes, so that the night's first picture is full black and not
    // whatever the last fade left.
    night->NightCamera->background = {0, 0, 0, 1};
    night->NightCamera->GetNode().SetActive(true);
    night->SetEnabled(true);
    SwitchNightNodes(contexts, true);
    return FadeNight(*night, nightAlpha);
  });
}

Stream StartDayActionFactory::Create(QuestsEntity& /*questsEntity*/,
                                     const QuestPostActionDescription* /*questPostActionDescription*/) const {
  if (FirebaseManager* analytics = Analytics()) {
    analytics->LocationDayStart();
    analytics->LocationStart();
  }
  return Stream::Defer([&contexts = _contexts] {
    NightManager* night = Night(contexts);
    if (!night) return Stream();
    // The fade outlives this lambda, so the ending keeps a `Ref` and tests it again: the manager
    // may be gone by then.
    const Ref<NightManager> ending = *night;
    // Nodes and camera are switched off only after the fade has reached opaque.
    return FadeNight(*night, 1).Finally([&contexts, ending] {
      SwitchNightNodes(contexts, false);
      if (!ending) return;
      ending->SetEnabled(false);
      if (ending->NightCamera) ending->NightCamera->GetNode().SetActive(false);
    });
  });
}

}  // namespace ember
