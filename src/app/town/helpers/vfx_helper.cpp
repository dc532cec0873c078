/*
 * Finds the emitter once, on creation, and then counts frame times to restart it; without one,
 * updates do nothing.
 */
#include "app/town/helpers/vfx_helper.h"

#include "engine/animation/particles/particle_emitter.h"
#include "engine/data/field_types.h"
#include "engine/scene/game_time.h"
#include "engine/scene/node.h"

namespace ember {

void VfxHelper::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("repeatDuration", repeatDuration);
}

void VfxHelper::OnCreate() {
  if (ParticleEmitter* particles = GetNode().Get<ParticleEmitter>()) _particles = *particles;
}

void VfxHelper::OnUpdate() {
  if (!_particles || repeatDuration <= 0) return;
  _elapsed += GameTime::Delta();
  if (_elapsed < repeatDuration || _particles->IsPlaying()) return;
  // Starts from 0, so time beyond `repeatDuration` is not carried over.
  _elapsed = 0;
  // Each restart replaces the recipe's start colour with white.
  _particles->recipe.startColor = ColorRamp(Rgba{1, 1, 1, 1});
  _particles->Play();
}

}  // namespace ember
