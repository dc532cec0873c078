/// Gives a decoration one of several pictures when it starts, drawn from the puzzle's seeded generator, so that the
/// draw is part of what a replay repeats.
#pragma once

#include <vector>

#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class SetRandomSprite final : public Behaviour {
 public:
  /// What shows the picture on its node: a sprite renderer or an interface image.
  enum class Target { Sprite, Image };

  Target TargetType = Target::Sprite;
  std::vector<SpriteRef> Sprites;

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  /// Found on first use.
  Behaviour* Component();

  Ref<Behaviour> _component;
};

}  // namespace ember
