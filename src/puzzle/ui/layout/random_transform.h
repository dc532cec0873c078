/// Turns and sizes a decoration at random when it is made, so that a row of shells or pebbles never looks stamped.
/// The draws come from the puzzle's seeded generator and so are part of what a replay repeats; a range whose ends are
/// equal draws nothing.
#pragma once

#include "engine/animation/particles/particle_recipe.h"
#include "engine/scene/behaviour.h"

namespace ember {

class RandomTransform final : public Behaviour {
 public:
  /// Degrees added to the node's turn.
  RandomSpan rotationZ;
  /// The node's own x and y scale.
  RandomSpan scaleX;
  RandomSpan scaleY;
  /// A factor on the whole scale, after the two above.
  RandomSpan scale;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
};

}  // namespace ember
