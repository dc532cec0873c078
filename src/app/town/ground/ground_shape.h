/// A rounded outline on the town's ground, from a few points: a coast, a lawn, a street. The fills, bands and walls of
/// its node draw it. It is laid out in isometric coordinates, once, and does not follow its node.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class GroundShape final : public Behaviour {
 public:
  /// Each is [x, y], or [x, y, depth] where the ground breaks off in a wall.
  std::vector<Vec3> points;
  /// With a width, `points` are the middle line of a road; without, the corners of an area.
  float width = 0;
  /// The most that is cut off the sides of a corner.
  float rounding = 100;

  /// Closed, and counter-clockwise.
  std::vector<Vec3> Outline() const;
  /// The outline where it is seen.
  std::vector<Vec2> WorldOutline() const;

  void Describe(Fields& fields) override;
};

/// At right angles to an outline at one of its points, pointing outwards.
Vec2 OutwardAt(const std::vector<Vec3>& outline, std::size_t index);

}  // namespace ember
