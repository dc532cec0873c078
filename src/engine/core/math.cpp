/*
 * Does the arithmetic behind moving, comparing, rounding and turning things. The Vec2 and Vec3
 * overloads share one template each for stepping and for normalising, so a change there reaches
 * both sizes. `FromEuler` and `ToEuler` are a pair: the second takes apart the very product that
 * the first builds, so the order of turns must change in both or in neither.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ember {
namespace {

constexpr float kNearDistance = 1e-5f;

// The test for zero distance matters when `maxStep` is negative: the first test then fails even on
// the target, and the division would be by zero. From (0, 0) to (3, 4) with a step of 2, the
// distance is 5 and the result (1.2, 1.6).
template <class Vector>
Vector StepTowards(Vector current, Vector target, float maxStep) {
  const Vector way = target - current;
  const float distance = glm::length(way);
  return distance <= maxStep || distance == 0 ? target : current + way / distance * maxStep;
}

template <class Vector>
Vector UnitOrZero(Vector vector) {
  const float length = glm::length(vector);
  return length > kNearDistance ? vector / length : Vector(0);
}

// Brings an angle from asin or atan2 into 0 up to 360: -90 becomes 270. Rounding can leave a tiny
// negative where 0 is meant, and adding 360 to that would show an unturned object at nearly 360,
// so anything down to -0.0001 counts as 0.
float PositiveDegrees(float radians) {
  constexpr float kNoise = 1e-4f;
  const float degrees = glm::degrees(radians);
  return degrees < -kNoise ? degrees + 360 : std::max(0.0f, degrees);
}

}  // namespace

Rgba LerpUnclamped(const Rgba& from, const Rgba& to, float t) {
  return {LerpUnclamped(from.r, to.r, t), LerpUnclamped(from.g, to.g, t), LerpUnclamped(from.b, to.b, t),
          LerpUnclamped(from.a, to.a, t)};
}

// The range may run downwards: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float MoveTowards(float current, float target, float maxStep) {
  if (std::abs(target - current) <= maxStep) return target;
  return target > current ? current + maxStep : current - maxStep;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep) { return StepTowards(current, target, maxStep); }
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) { return StepTowards(current, target, maxStep); }

bool IsNear(Vec3 a, Vec3 b) { return glm::dot(a - b, a - b) < kNearDistance * kNearDistance; }

Vec2 Normalized(Vec2 vector) { return UnitOrZero(vector); }
Vec3 Normalized(Vec3 vector) { return UnitOrZero(vector); }

int RoundToInt(double value) {
  using Limits = std::numeric_limits<int>;
  // Must come before the clamp, which lets a NaN through to a cast that has no defined result for
  // it.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp<double>(std::nearbyint(value), Limits::min(), Limits::max()));
}

// The right-hand factor of a quaternion product acts first, hence z at the end. With x and y both
// 0 the other two factors would be identities, so they are skipped.
Quat FromEuler(Vec3 degrees) {
  const Vec3 radians = glm::radians(degrees);
  const Quat aboutZ = glm::angleAxis(radians.z, Vec3(0, 0, 1));
  if (degrees.x == 0 && degrees.y == 0) return aboutZ;
  return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) * aboutZ;
}

// x comes from an arcsine and so lies within 90 degrees of level. Angles beyond that come back as
// another triple for the same rotation: (120, 0, 0) returns as about (60, 180, 180).
Vec3 ToEuler(Quat rotation) {
  constexpr float kUpright = 0.99999f;
  const glm::mat3 axes = glm::mat3_cast(rotation);
  // Rounding can push the sine just past 1, for which asin gives NaN.
  const float sineOfX = std::clamp(-axes[2][1], -1.0f, 1.0f);
  const float x = PositiveDegrees(std::asin(sineOfX));
  // Pointing straight up or down, y and z turn about the same axis; y takes it all.
  if (std::abs(sineOfX) > kUpright) return {x, PositiveDegrees(std::atan2(-axes[0][2], axes[0][0])), 0};
  return {x, PositiveDegrees(std::atan2(axes[2][0], axes[2][2])), PositiveDegrees(std::atan2(axes[0][1], axes[1][1]))};
}

}  // namespace ember
