/*
 * The polynomial curves go from 0 at t = 0 to 1 at t = 1 without clamping t; the in-out ones
 * change formula at t = 0.5, where both halves give 0.5.
 */
#include "puzzle/board/utils/easing_functions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ember {
namespace {

/// Elastic curves answer t itself this close to their ends.
constexpr float kElasticEdge = 0.001f;
constexpr float kPi = std::numbers::pi_v<float>;

float Power(float value, int exponent) {
  float result = 1;
  for (int i = 0; i < exponent; ++i) result *= value;
  return result;
}

bool NearEdge(float t) { return std::abs(t) < kElasticEdge || std::abs(t - 1) < kElasticEdge; }

}  // namespace

float EasingFunctions::EaseOutCubic(float t) { return Power(t - 1, 3) + 1; }

float EasingFunctions::EaseInOutCubic(float t) {
  return t < 0.5f ? 4 * Power(t, 3) : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
}

// An even power loses the sign of t - 1, hence the subtraction: at t = 0.5, 1 - 0.0625 = 0.9375.
float EasingFunctions::EaseOutQuart(float t) { return 1 - Power(t - 1, 4); }

float EasingFunctions::EaseInOutQuart(float t) { return t < 0.5f ? 8 * Power(t, 4) : 1 - 8 * Power(t - 1, 4); }

float EasingFunctions::EaseOutQuint(float t) { return Power(t - 1, 5) + 1; }

float EasingFunctions::EaseInOutQuint(float t) { return t < 0.5f ? 16 * Power(t, 5) : 16 * Power(t - 1, 5) + 1; }

float EasingFunctions::EaseInElastic(float t) {
  if (NearEdge(t)) return t;
  return std::pow(2.0f, -10 * t) * std::sin(4 * kPi * (t + 0.125f));
}

// Swings around 1 while the power of two dies away, so it passes 1 on the way: t = 0.25 gives
// about 1.177.
float EasingFunctions::EaseOutElastic(float t) {
  if (NearEdge(t)) return t;
  return std::pow(2.0f, -10 * t) * std::sin(4 * kPi * (t - 0.125f)) + 1;
}

float EasingFunctions::EaseInOutElastic(float t) {
  if (t <= 0 || t >= 1) return std::clamp(t, 0.0f, 1.0f);
  // u runs from -1 to 1. The shift is a quarter of the period, so at u = 0 the sine is 1 or -1 and
  // both halves meet at 0.5.
  const float u = 2 * t - 1;
  constexpr float kPeriod = 0.9f;
  constexpr float kShift = 0.225f;
  if (u < 0) return 0.5f * std::pow(2.0f, 10 * u) * std::sin(2 * kPi * (u + kShift) / kPeriod);
  return 0.5f * std::pow(2.0f, -10 * u) * std::sin(2 * kPi * (u - kShift) / kPeriod) + 1;
}

}  // namespace ember
