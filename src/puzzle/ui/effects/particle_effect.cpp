/*
 * Launches the particle emitters under its node together and derives one end time from them, which
 * both the completion test and the wait compare with the game clock.
 */
#include "puzzle/ui/effects/particle_effect.h"

#include <algorithm>
#include <limits>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/core/random.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/ui/colors/repainters.h"

namespace ember {

void ParticleEffect::Describe(Fields& fields) {
  AEffect::Describe(fields);
  fields("Repainter", Repainter);
}

std::vector<ParticleEmitter*> ParticleEffect::ParticleSystems() const {
  return GetNode().GetAllInChildren<ParticleEmitter>(Among::All);
}

void ParticleEffect::Launch() {
  if (sound) sound->Play("Destroying");
  // Cosmetic: the puzzle's own generator would change what a replay draws.
  const int seed = Random().Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  float longest = 0;
  for (ParticleEmitter* emitter : ParticleSystems()) {
    // Taken before the skip, so an emitter that already plays still counts towards the end. Runs
    // of 0.5 and 1.2 seconds launched at game time 10 end at 11.2; with no emitter the effect is
    // complete at once.
    longest = std::max(longest, emitter->LongestRun());
    if (emitter->IsPlaying()) continue;
    emitter->seed = seed;
    emitter->Play();
  }
  _deathTime = GameTime::Now() + longest;
}

bool ParticleEffect::IsComplete() const { return GameTime::Now() >= _deathTime; }

AnyWait ParticleEffect::UntilComplete() { return GameTimeReaches{_deathTime}; }

void ParticleEffect::Repaint(ItemColor color) {
  if (Repainter) Repainter->Repaint(color);
}

void ParticleEffect::Clear() {
  for (ParticleEmitter* emitter : ParticleSystems()) emitter->Clear();
}

void ParticleEffect::OnKill() {
  AEffect::OnKill();
  // Drops the old end, so that it does not carry over to a later launch.
  _deathTime = 0;
}

}  // namespace ember
