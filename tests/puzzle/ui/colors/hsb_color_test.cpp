/*
 * Checks the hue, saturation and brightness colour by round trips through RGBA and by blends in
 * which one end lacks a hue or the two hues lie across the wrap. Hue is a fraction of a full turn,
 * so pure green comes out as 1/3.
 */
#include "puzzle/ui/colors/hsb_color.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

void ExpectNear(Rgba actual, Rgba expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5);
  EXPECT_NEAR(actual.g, expected.g, 1e-5);
  EXPECT_NEAR(actual.b, expected.b, 1e-5);
  EXPECT_NEAR(actual.a, expected.a, 1e-5);
}

TEST(HSBColor, ConvertsBothWays) {
  for (const Rgba color : {Rgba{1, 0.19f, 0.18f, 1}, Rgba{0.28f, 0.66f, 0.82f, 0.5f}, Rgba{0.5f, 0.5f, 0.5f, 1},
                           Rgba{0, 0, 0, 1}, Rgba{0.77f, 0.22f, 0.45f, 1}}) {
    ExpectNear(HSBColor::FromColor(color).ToColor(), color);
  }
  const HSBColor green = HSBColor::FromColor({0, 1, 0, 1});
  EXPECT_NEAR(green.h, 1.f / 3, 1e-6);
  EXPECT_EQ(green.s, 1);
  EXPECT_EQ(green.b, 1);
}

TEST(HSBColor, BlendsTheShortWayRoundAndTakesTheHueThatGreyAndBlackLack) {
  const HSBColor nearRed(0.95f, 1, 1);
  const HSBColor orange(0.05f, 1, 1);
  // From 0.95 to 0.05 the short way is 0.1 across the wrap, so halfway is 0. A plain average would
  // give 0.5, the opposite side of the circle.
  EXPECT_NEAR(HSBColor::Lerp(nearRed, orange, 0.5f).h, 0, 1e-6);

  const HSBColor grey(0.7f, 0, 0.5f);
  const HSBColor blue(0.6f, 1, 1);
  EXPECT_FLOAT_EQ(HSBColor::Lerp(grey, blue, 0.25f).h, 0.6f);
  EXPECT_FLOAT_EQ(HSBColor::Lerp(grey, blue, 0.25f).s, 0.25f);

  const HSBColor black(0.1f, 0.3f, 0);
  const HSBColor fromBlack = HSBColor::Lerp(black, blue, 0.5f);
  // Black lends neither its hue nor its saturation, so both are taken whole from blue and only the
  // brightness is blended, from 0 to 1.
  EXPECT_FLOAT_EQ(fromBlack.h, 0.6f);
  EXPECT_FLOAT_EQ(fromBlack.s, 1);
  EXPECT_FLOAT_EQ(fromBlack.b, 0.5f);
}

}  // namespace
}  // namespace ember
