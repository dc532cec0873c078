/// Starts tweens, and finds them by their target. The target of a shortcut is the node or behaviour that it is given.
#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "engine/animation/tweens/tween.h"
#include "engine/core/math.h"

namespace ember {

class Behaviour;
class Node;

/// A speed in place of a duration: the tween takes as long as its way asks for.
struct PerSecond {
  float units = 1;
};

/// Seconds, or `PerSecond{speed}`.
struct TweenPace {
  // Either is written where a pace is wanted.
  // NOLINTBEGIN(google-explicit-constructor)
  TweenPace(float seconds) : value(seconds) {}
  TweenPace(PerSecond speed) : value(speed.units), isSpeed(true) {}
  // NOLINTEND(google-explicit-constructor)

  float value;
  bool isSpeed = false;
};

enum class TweenAxis { X, Y, Z };

enum class PathShape { CatmullRom, Straight };

struct PathStyle {
  PathShape shape = PathShape::CatmullRom;
  /// Turns the node along its way. This is the angle at which its picture points when it is not turned.
  std::optional<float> noseAngle;
};

class Tweens final {
 public:
  /// `T` is float, `Vec2`, `Vec3` or `Rgba`. The functions are only called while `target` lives.
  template <class T>
  static Tween Value(const Object& target, std::type_identity_t<std::function<T()>> get,
                     std::type_identity_t<std::function<void(T)>> set, T to, TweenPace pace);
  template <class T>
  static Tween Between(const Object& target, T from, T to, TweenPace pace,
                       std::type_identity_t<std::function<void(T)>> set) {
    return Value<T>(
        target, [from] { return from; }, std::move(set), to, pace);
  }
  /// Calls back after a while, unless `owner` expires first.
  static Tween After(const Object* owner, float seconds, Tween::Callback callback);

  static Tween Move(Node& node, Vec3 to, TweenPace pace);
  static Tween MoveLocal(Node& node, Vec3 to, TweenPace pace);
  static Tween MoveLocal(Node& node, TweenAxis axis, float to, TweenPace pace);
  static Tween MoveAnchored(Node& node, Vec2 to, TweenPace pace);
  /// From where the node is through points in the world; the ease applies to the distance covered.
  static Tween MoveAlong(Node& node, std::vector<Vec3> points, TweenPace pace, PathStyle style = {});

  static Tween Scale(Node& node, Vec3 to, float seconds);
  static Tween Scale(Node& node, float to, float seconds) { return Scale(node, Vec3(to), seconds); }
  static Tween Scale(Node& node, TweenAxis axis, float to, float seconds);

  /// To a local angle, the short way round.
  static Tween TurnTo(Node& node, float degrees, float seconds);
  /// By any angle, whole turns included.
  static Tween TurnBy(Node& node, float degrees, float seconds);

  /// For whatever has a stored "color": sprites, images, texts.
  static Tween Tint(Behaviour& picture, Rgba to, float seconds);
  /// For whatever has a stored "alpha" or "color": those, and canvas groups.
  static Tween Fade(Behaviour& picture, float alpha, float seconds);
  /// For a filled image.
  static Tween Fill(Behaviour& image, float amount, float seconds);

  // These swing about the start value `vibrato` times a second, ever less, and end on it.

  /// `elasticity` is the share of a swing by which it goes back past the start.
  static Tween PunchScale(Node& node, Vec3 strength, float seconds, int vibrato, float elasticity);
  /// `randomness`, from 0 to 180, is how far in degrees a swing may stray from being the opposite of the last one.
  static Tween ShakeScale(Node& node, float strength, float seconds, int vibrato, float randomness);
  static Tween ShakeAngle(Node& node, float degrees, float seconds, int vibrato, float randomness);

  static bool IsTweening(const Object& target);
  static void Kill(const Object& target);
  static void Complete(const Object& target);
  static void KillAll();
};

}  // namespace ember
