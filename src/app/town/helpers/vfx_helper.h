/// Starts the particle effect beside it again and again: `repeatDuration` after it was last started, or as soon as it
/// stops if it runs longer than that.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class ParticleEmitter;

class VfxHelper final : public Behaviour {
 public:
  /// In seconds; 0 or less for no repetition.
  float repeatDuration = 0;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnUpdate() override;

  Ref<ParticleEmitter> _particles;
  float _elapsed = 0;
};

}  // namespace ember
