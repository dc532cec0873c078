/*
 * Adds up frame time and flips the lights together when the interval is reached.
 */
#include "economy/wheel/wheel_of_fortune_lights_anim.h"

#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void WheelOfFortuneLightsAnim::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("lights", lights);
  fields("timerMax", timerMax);
}

void WheelOfFortuneLightsAnim::OnUpdate() {
  timer += GameTime::Delta();
  if (timer < timerMax) return;
  // Time beyond the interval is dropped, so a long frame causes one flip only.
  timer = 0;
  for (const Ref<Node>& light : lights) {
    if (light) light->SetActive(!light->IsActiveSelf());
  }
}

}  // namespace ember
