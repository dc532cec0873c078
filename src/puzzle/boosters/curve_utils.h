/// The three points of a bent flight: from, a point part of the way that is pushed sideways, and to. Flown as a
/// Catmull-Rom path, a positive bend goes to the left of the direction of travel.
#pragma once

#include <array>

#include "engine/core/math.h"

namespace ember {

class CurveUtils final {
 public:
  static std::array<Vec3, 3> CreateCurve(Vec3 from, Vec3 to, float percent, float difference);
};

}  // namespace ember
