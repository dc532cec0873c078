#include "puzzle/boosters/curve_utils.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

TEST(CurveUtils, BendsTheFlightToTheLeftOfItsWayAndNotAtAllInPlace) {
  struct Case {
    Vec3 from, to;
    float percent, difference;
    Vec3 middle;
  };
  const Case cases[] = {
      // Going right, the left is up.
      {{0, 0, 0}, {10, 0, 0}, 0.4f, 2, {4, 2, 0}},
      // Going up, the left is to the left; a negative bend goes the other way.
      {{1, 1, 5}, {1, 5, 5}, 0.5f, -1, {2, 3, 5}},
      // Only x and y turn the bend: the depth follows the way.
      {{0, 0, 0}, {0, 0, 8}, 0.25f, 3, {0, 0, 2}},
  };
  for (const Case& c : cases) {
    const std::array<Vec3, 3> curve = CurveUtils::CreateCurve(c.from, c.to, c.percent, c.difference);
    EXPECT_EQ(curve[0], c.from);
    EXPECT_EQ(curve[2], c.to);
    EXPECT_NEAR(curve[1].x, c.middle.x, 1e-5f);
    EXPECT_NEAR(curve[1].y, c.middle.y, 1e-5f);
    EXPECT_NEAR(curve[1].z, c.middle.z, 1e-5f);
  }
}

}  // namespace
}  // namespace ember
