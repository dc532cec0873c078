/// A burst of particles, such as a chip breaking. It is complete once its longest emitter has run out.
#pragma once

#include <vector>

#include "puzzle/ui/effects/a_effect.h"

namespace ember {

class ParticleEmitter;
class Repainter;

class ParticleEffect final : public AEffect {
 public:
  Ref<ember::Repainter> Repainter;

  bool IsComplete() const override;
  /// Handed to its repainter, when it has one.
  void Repaint(ItemColor color) override;
  void Clear();

  std::vector<std::string> GetSoundNames() const override { return {"Destroying"}; }

  void Describe(Fields& fields) override;

 protected:
  void Launch() override;
  /// Its end is a time, fixed at its launch, for which the routine need not be visited in every tick.
  AnyWait UntilComplete() override;
  void OnKill() override;

 private:
  std::vector<ParticleEmitter*> ParticleSystems() const;

  double _deathTime = 0;
};

}  // namespace ember
