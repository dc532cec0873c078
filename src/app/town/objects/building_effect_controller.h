/// The puffs that go with a change of a town object, kept inside its view, each with the sound on its node.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class ParticleEmitter;

enum class Effects { None, Dust, Leaves, Glitter };

class BuildingEffectController final : public Behaviour {
 public:
  /// In the order of `Effects`, from `Dust` on.
  std::vector<Ref<ParticleEmitter>> effects;

  /// An effect that it lacks is logged and passed over.
  void PlayEffect(Effects effect) const;

  void Describe(Fields& fields) override;
};

}  // namespace ember
