/// How the particles of an emitter move and look. A particle is not simulated: all about it follows from its birth and
/// its age, and is only worked out when it is drawn. Lengths are in the units of the emitter's node.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat2x2.hpp>

#include "engine/animation/key_curve.h"
#include "engine/animation/particles/color_ramp.h"
#include "engine/graphics/painter.h"

namespace ember {

class RandomGenerator;

/// A number that is drawn anew for each particle. In data it is one number or [min, max].
struct RandomSpan {
  float min = 0;
  float max = 0;

  float Draw(RandomGenerator& random) const;
};

template <>
struct FieldType<RandomSpan> {
  static void Read(RandomSpan& span, const Json& json, Reader& reader);
};

/// Where particles are born. In a disc or on a ring each starts on the side towards which it flies.
enum class EmitterShape { Point, Disc, Ring, Box };

struct ParticleBirth {
  /// On the emitter's own clock.
  double time = 0;
  float lifetime = 0;
  std::uint64_t seed = 0;
  Rgba color;
  /// From the emitter's space, as it was then, to the space in which the particle is drawn.
  Vec2 origin{0, 0};
  glm::mat2 axes{1};
};

struct ParticleRecipe {
  RandomSpan lifetime{1, 1};

  EmitterShape shape = EmitterShape::Point;
  /// The shape's width and height.
  Vec2 area{1, 1};
  RandomSpan direction{0, 360};
  RandomSpan speed{1, 1};
  /// Downwards, per second squared.
  float gravity = 0;
  /// How quickly the start speed dies away; at 1, about a third is left after a second.
  float drag = 0;

  SpriteRef sprite;
  BlendMode blend = BlendMode::Normal;
  /// The width; the height follows from the sprite.
  RandomSpan size{0.2f, 0.2f};
  KeyCurve sizeOverLife = KeyCurve::Constant(1);
  RandomSpan angle;
  /// Degrees a second.
  RandomSpan spin;
  /// Adds the direction of flight to the angle.
  bool facesMotion = false;
  /// Each particle takes its colour from a random place of this.
  ColorRamp startColor;
  ColorRamp colorOverLife;

  /// With both, a streak reaches back to where the particle was so many seconds ago.
  SpriteRef trailSprite;
  float trailTime = 0;

  void Paint(Painter& painter, std::span<const ParticleBirth> births, double now, float alpha) const;
  void Describe(Fields& fields);
};

}  // namespace ember
