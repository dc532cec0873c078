/// Easing curves over t, normally in [0, 1]. The swap of two chips uses `EaseInOutQuad`.
#pragma once

namespace ember {

// Pure functions of t. Only `EaseInOutElastic` clamps it, so callers of the others keep t in range
// themselves: at t = 1.5 `EaseOutQuad` has fallen back to 0.75.
class EasingFunctions final {
 public:
  static float Linear(float t) { return t; }
  static float EaseInQuad(float t) { return t * t; }
  static float EaseOutQuad(float t) { return t * (2 - t); }
  // The halves meet at 0.5; at t = 0.75 the second gives 2.5 * 0.75 - 1 = 0.875.
  static float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1; }
  static float EaseInCubic(float t) { return t * t * t; }
  static float EaseOutCubic(float t);
  static float EaseInOutCubic(float t);
  static float EaseInQuart(float t) { return t * t * t * t; }
  static float EaseOutQuart(float t);
  static float EaseInOutQuart(float t);
  static float EaseInQuint(float t) { return t * t * t * t * t; }
  static float EaseOutQuint(float t);
  static float EaseInOutQuint(float t);
  static float EaseInElastic(float t);
  static float EaseOutElastic(float t);
  static float EaseInOutElastic(float t);
};

}  // namespace ember
