/*
 * Plays the emitter listed for an effect, after the sound on that emitter's node if it has one.
 */
#include "app/town/objects/building_effect_controller.h"

#include "engine/animation/particles/particle_emitter.h"
#include "engine/audio/sound_emitter.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void BuildingEffectController::PlayEffect(Effects effect) const {
  // `None` is 0, so `Dust` (1) gets index 0 and `Glitter` (3) index 2; `None` gives -1 and ends at
  // the warning.
  const int index = static_cast<int>(effect) - 1;
  if (index >= 0 && index < std::ssize(effects) && effects[index]) {
    if (SoundEmitter* sound = effects[index]->GetNode().Get<SoundEmitter>()) sound->Play();
    return effects[index]->Play();
  }
  EngineLog::Warning(fmt::format("{} has no effect {}", GetNode().Path(), static_cast<int>(effect)));
}

void BuildingEffectController::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("effects", effects);
}

}  // namespace ember
