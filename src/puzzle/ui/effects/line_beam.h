/// The length of an effect that is drawn pointing right from its origin along a line, such as the flash of a line
/// bomb: its parts are laid out for a line of one unit and stretched to the line's length, so that a line that ends at
/// the board's edge is drawn no further.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class Node;
class ParticleEmitter;

class LineBeam final : public Behaviour {
 public:
  /// Scaled along x to the length and centred on it, such as a sliced beam.
  std::vector<Ref<Node>> Stretched;
  /// Emitters whose box of birth is widened to the length and centred on it, so that their particles keep their shape.
  std::vector<Ref<ParticleEmitter>> Spread;

  /// In the effect's own units, from its origin.
  void SetLength(float length);

  void Describe(Fields& fields) override;
};

}  // namespace ember
