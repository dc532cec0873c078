/// A way through points, measured so that it can be travelled at an even speed.
#pragma once

#include <vector>

#include "engine/animation/tweens/tweens.h"

namespace ember {

class FlightPath final {
 public:
  /// Needs at least one point. One that repeats its predecessor is passed over.
  FlightPath(std::vector<Vec3> points, PathShape shape);

  float Length() const { return _distances.back(); }
  /// The point after a share of the length; exactly the first and the last point at 0 and 1, and outside them.
  Vec3 At(float share) const;

 private:
  /// `place` counts segments: 1.5 is half-way from the second point to the third.
  Vec3 AtPlace(float place) const;

  std::vector<Vec3> _points;
  PathShape _shape;
  /// The distance from the start at evenly spaced places.
  std::vector<float> _distances;
};

}  // namespace ember
