/// Vectors, rectangles and the small arithmetic of a game. x points right, y up, z away from the viewer; angles are
/// degrees, counter-clockwise.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ember {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  static Rect Around(Vec2 center, Vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  /// The point at a share of the width and height: (0, 0) is `min`, (1, 1) is `max`.
  Vec2 At(Vec2 share) const { return min + Size() * share; }
  bool Contains(Vec2 point) const { return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y; }
  /// Whether `other` lies wholly within it, edges included.
  bool Contains(const Rect& other) const {
    return other.min.x >= min.x && other.min.y >= min.y && other.max.x <= max.x && other.max.y <= max.y;
  }
  bool Overlaps(const Rect& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
  bool operator==(const Rect&) const = default;
};

/// A colour with straight alpha, each channel from 0 to 1. In data: "#rrggbb", "#rrggbbaa" or four numbers.
struct Rgba {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Rgba operator*(const Rgba& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  bool operator==(const Rgba&) const = default;
};

inline float Clamp01(float value) { return value < 0 ? 0 : (value > 1 ? 1 : value); }

/// Goes from `from` to `to` as `t` goes from 0 to 1, and beyond.
template <class T>
T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
Rgba LerpUnclamped(const Rgba& from, const Rgba& to, float t);

/// Goes from `from` to `to` as `t` goes from 0 to 1, and no further.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

/// How far `value` lies from `from` towards `to`, from 0 to 1; 0 when the two are equal.
float InverseLerp(float from, float to, float value);

/// A step of at most `maxStep` that lands exactly on `target`.
float MoveTowards(float current, float target, float maxStep);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);

/// Whether two points are less than a hundred-thousandth apart.
bool IsNear(Vec3 a, Vec3 b);

/// Unit length, or zero for a vector that is too short to have a direction.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);

/// Rounds halves to the even neighbour. Saturates, and gives 0 for what is not a number.
int RoundToInt(double value);

/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// The inverse of `FromEuler`, each angle from 0 up to 360.
Vec3 ToEuler(Quat rotation);

}  // namespace ember
