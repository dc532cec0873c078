/*
 * Turns a share of time into a share of the way. `Out` mirrors a base curve and `InOut` joins it
 * to its mirror image, which needs a base that gives 0 at 0 and 1 at 1. `ApplyEase` settles both
 * ends before it picks a curve.
 */
#include "engine/animation/ease.h"

#include <cmath>
#include <numbers>

namespace ember {
namespace {

using Shape = float (*)(float);

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kOvershoot = 1.70158f;

float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Back(float t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); }

float Out(Shape in, float t) { return 1 - in(1 - t); }
// Both halves meet at 0.5. With `Quad`, 0.25 gives 0.125 and 0.75 gives 0.875.
float InOut(Shape in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float OutElastic(float t) {
  constexpr float kPeriod = 0.3f;
  // At 1 this is still about 0.0005 off, which the check for the end in `ApplyEase` hides.
  return 1 - std::exp2(-10 * t) * std::cos(t * 2 * kPi / kPeriod);
}

float OutBounce(float t) {
  // A fall that takes one unit of time, then hops that are each half as long as the one before.
  constexpr float kUnits = 2.75f;
  // Starting at 1 enters the first hop at its top. For t = 0.5, time is 2.375, then 0.375 in a hop
  // of half length 0.5, which gives 0.766.
  float time = t * kUnits + 1;
  float halfHop = 1;
  while (time > 2 * halfHop && halfHop > 0.125f) {
    time -= 2 * halfHop;
    halfHop /= 2;
  }
  return 1 - time * (2 * halfHop - time);
}

}  // namespace

float ApplyEase(Ease ease, float share) {
  if (share <= 0) return 0;
  if (share >= 1) return 1;
  switch (ease) {
      // clang-format off
    case Ease::Linear: return share;
    // The jump to 1 is made by the check above.
    case Ease::Step: return 0;
    case Ease::InSine: return Sine(share);
    case Ease::OutSine: return Out(Sine, share);
    case Ease::InOutSine: return InOut(Sine, share);
    case Ease::InQuad: return Quad(share);
    case Ease::OutQuad: return Out(Quad, share);
    case Ease::InOutQuad: return InOut(Quad, share);
    case Ease::InCubic: return Cubic(share);
    case Ease::OutCubic: return Out(Cubic, share);
    case Ease::InOutCubic: return InOut(Cubic, share);
    case Ease::InBack: return Back(share);
    case Ease::OutBack: return Out(Back, share);
    case Ease::InOutBack: return InOut(Back, share);
    case Ease::OutElastic: return OutElastic(share);
    case Ease::OutBounce: return OutBounce(share);
      // clang-format on
  }
  return share;
}

}  // namespace ember
