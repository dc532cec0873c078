/*
 * Bends a flight by pushing a point on the straight line sideways: from (0, 0) to (10, 0), with
 * 0.4 and 2, the middle point is (4, 2).
 */
#include "puzzle/boosters/curve_utils.h"

#include <cmath>

namespace ember {

std::array<Vec3, 3> CurveUtils::CreateCurve(Vec3 from, Vec3 to, float percent, float difference) {
  const Vec2 along(to.x - from.x, to.y - from.y);
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  // Points that coincide have no direction, so the push is dropped instead of dividing by zero.
  const Vec3 side = length > 0 ? Vec3(-along.y / length, along.x / length, 0) : Vec3(0, 0, 0);
  const Vec3 middle = from + (to - from) * percent + side * difference;
  return {from, middle, to};
}

}  // namespace ember
