/*
 * Turns requests to change something over time into tweens that the `TweenRunner` service owns. A
 * plain change from one value to another goes through `StartValue`, which keeps a reader and a
 * writer; turns, paths and swings go through `Start` with a plan that works out their way once the
 * delay is over. Both kinds get their timing and easing from `MotionTween`. The lambdas hold bare
 * references to nodes and stored fields, which is sound only because a tween dies with its target,
 * so the target has to be the object that they refer to.
 */
#include "engine/animation/tweens/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tweens/flight_path.h"
#include "engine/animation/tweens/running_tween.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"

namespace ember {
namespace {

/// A change whose start values are read once its delay is over, and which is then shown as an eased share of its way.
class MotionTween : public RunningTween {
 public:
  // With a speed the length is unknown until the start value has been read, so it is 0 until
  // `Begin`.
  MotionTween(const Object& target, TweenPace pace)
      : RunningTween(target, pace.isSpeed ? 0 : pace.value), _pace(pace) {}

 protected:
  /// Reads the start values, and returns what a speed is measured against.
  virtual float ReadStart() = 0;
  /// Is given the eased share of the way.
  virtual void ShowEased(float share) = 0;

 private:
  void Begin() final {
    const float distance = ReadStart();
    // 300 units at `PerSecond{150}` take 2 seconds. A speed of 0 or less leaves the length at 0,
    // and the tween then goes straight to its end.
    if (_pace.isSpeed && _pace.value > 0) _loopSeconds = distance / _pace.value;
  }
  void Show(double seconds, const Pass&) final {
    // A loop of no length has no share to divide out, so it shows its end.
    ShowShare(_loopSeconds > 0 ? static_cast<float>(seconds / _loopSeconds) : 1);
  }
  // Does not go through `Show(0)` as the base does, because that would show the end when the loop
  // has no length.
  void Rewind(const Pass&) final { ShowShare(0); }
  // A sequence places its parts by their lengths, and a speed gives none before the tween begins.
  bool HasKnownLength() const final { return !_pace.isSpeed && RunningTween::HasKnownLength(); }

  // The ends are exact whatever the curve says, so that what was sent somewhere arrives there.
  void ShowShare(float share) { ShowEased(share > 0 && share < 1 ? settings.curve.At(share) : share); }

  TweenPace _pace;
};

/// A change whose way is worked out at its start, for the shapes that are more than a line between two values.
struct Motion {
  /// What a speed is measured against.
  float distance = 0;
  /// Is given the eased share of the way.
  std::function<void(float)> show;
};

// Runs its plan at the start and from then on only calls the `show` that the plan returned.
class PlannedTween final : public MotionTween {
 public:
  PlannedTween(const Object& target, TweenPace pace, std::function<Motion()> plan)
      : MotionTween(target, pace), _plan(std::move(plan)) {}

 private:
  float ReadStart() override {
    _motion = _plan();
    return _motion.distance;
  }
  // `show` is empty until `ReadStart` has run, and calling it then would throw.
  void ShowEased(float share) override { _motion.show(share); }

  std::function<Motion()> _plan;
  Motion _motion;
};

template <class T>
float Distance(const T& from, const T& to) {
  return glm::distance(from, to);
}

// Alpha counts as much as each colour channel: from clear black to opaque white is sqrt(4) = 2, so
// `PerSecond{1}` takes 2 seconds.
float Distance(const Rgba& from, const Rgba& to) {
  return glm::distance(Vec4(from.r, from.g, from.b, from.a), Vec4(to.r, to.g, to.b, to.a));
}

/// A value from where it is at the start to `to` on a straight line. The tween keeps the reader and the writer that it
/// is given and calls them directly, so that a tween of a node's place holds nothing on the heap but itself.
template <class T, class Get, class Set>
class ValueTween final : public MotionTween {
 public:
  ValueTween(const Object& target, TweenPace pace, Get get, Set set, T to)
      : MotionTween(target, pace), _get(std::move(get)), _set(std::move(set)), _to(to) {}

 private:
  float ReadStart() override {
    _from = _get();
    return Distance(_from, _to);
  }
  // At the end `_to` itself is written, as interpolating could miss it by a rounding error. In
  // between, a curve that goes past 1 is let through: 1.1 on the way from 0 to 10 gives 11.
  void ShowEased(float share) override { _set(share == 1 ? _to : LerpUnclamped(_from, _to, share)); }

  Get _get;
  Set _set;
  T _from{};
  T _to;
};

Tween Start(const Object& target, TweenPace pace, std::function<Motion()> plan) {
  return Tween(Service<TweenRunner>().Start<PlannedTween>(target, pace, std::move(plan)));
}

template <class T, class Get, class Set>
Tween StartValue(const Object& target, Get get, Set set, T to, TweenPace pace) {
  // `Get` and `Set` are the caller's own lambda types, so they are stored inside the tween without
  // a `std::function` around them.
  return Tween(Service<TweenRunner>().Start<ValueTween<T, Get, Set>>(target, pace, std::move(get), std::move(set), to));
}

using VectorGetter = Vec3 (Transform::*)() const;
using VectorSetter = void (Transform::*)(Vec3);

Tween OfVector(Node& node, VectorGetter get, VectorSetter set, Vec3 to, TweenPace pace) {
  return StartValue(
      node, [&node, get] { return (node.*get)(); }, [&node, set](Vec3 value) { (node.*set)(value); }, to, pace);
}

Tween OfAxis(Node& node, VectorGetter get, VectorSetter set, TweenAxis axis, float to, TweenPace pace) {
  const int index = static_cast<int>(axis);
  const auto getAxis = [&node, get, index] { return (node.*get)()[index]; };
  const auto setAxis = [&node, get, set, index](float value) {
    // Reads the whole vector afresh for each write and replaces one component, so that tweens of X
    // and Y can run on the same node without undoing each other.
    Vec3 vector = (node.*get)();
    vector[index] = value;
    (node.*set)(vector);
  };
  return StartValue(node, getAxis, setAxis, to, pace);
}

template <class T>
T* FindStored(Behaviour& behaviour, std::string_view name) {
  const std::optional<Field> field = Fields::FindField(behaviour, name);
  return field ? field->As<T>() : nullptr;
}

// Throws while the tween is being made, so a wrong name shows up at the call and not in a later
// tick.
template <class T>
T& RequireStored(Behaviour& behaviour, std::string_view name) {
  if (T* value = FindStored<T>(behaviour, name)) return *value;
  throw MissingError(fmt::format("{} has no \"{}\" to tween", TypeName(typeid(behaviour)), name));
}

// `stored` has to lie inside `behaviour`: the tween keeps a reference to it and writes the field
// directly, without a setter.
template <class T>
Tween OfStored(Behaviour& behaviour, T& stored, T to, float seconds) {
  return StartValue(
      behaviour, [&stored] { return stored; }, [&stored](T value) { stored = value; }, to, seconds);
}

// The angle is not wrapped here, which is what makes whole turns possible: from 30 by 720 degrees,
// half the way is 390.
Motion Turn(Node& node, float degrees) {
  return {std::abs(degrees),
          [&node, from = node.LocalAngle(), degrees](float share) { node.SetLocalAngle(from + degrees * share); }};
}

// Takes the direction from a point just before to a point just after the current one, so the path
// is also asked for shares from -0.01 to 1.01. A way straight up is 90 degrees; a picture whose
// nose points up has a `noseAngle` of 90 and so is not turned.
void TurnAlong(Node& node, const FlightPath& path, float share, float noseAngle) {
  constexpr float kLookAround = 0.01f;
  const Vec2 way(path.At(share + kLookAround) - path.At(share - kLookAround));
  // Two equal points give no direction, and the node keeps the rotation it has.
  if (way != Vec2(0)) node.SetRotation(FromEuler({0, 0, glm::degrees(std::atan2(way.y, way.x)) - noseAngle}));
}

/// The turning points of a swing that dies down, between two zeros. `reach` gives each at full strength.
std::vector<Vec3> Swings(float seconds, int vibrato, const std::function<Vec3(int)>& reach) {
  constexpr int kMostSwings = 1000;
  // Half a second at a vibrato of 10 gives 5 - 1 = 4 swings, at strengths 1, 0.75, 0.5 and 0.25.
  // With the zeros at both ends that makes 6 points and 5 legs. There is at least one swing, and
  // the upper limit bounds the list for long or fast shakes.
  const int count = std::clamp(RoundToInt(seconds * static_cast<float>(vibrato)) - 1, 1, kMostSwings);
  std::vector<Vec3> offsets{Vec3(0)};
  for (int i = 0; i < count; ++i) offsets.push_back(reach(i) * (1 - static_cast<float>(i) / static_cast<float>(count)));
  offsets.emplace_back(0);
  return offsets;
}

// The swings are drawn when the tween is made, so each loop repeats the same shake. Without
// randomness the cosine alternates between 1 and -1; a stray of 90 degrees brings a swing down to
// about 0. All three components get the same value, which keeps a scale even and lets an angle use
// any one of them.
std::vector<Vec3> ShakeSwings(float strength, float seconds, int vibrato, float randomness) {
  return Swings(seconds, vibrato, [=](int swing) {
    const float stray = Random().Range(-randomness, randomness);
    return Vec3(strength * std::cos(glm::radians(180.0f * static_cast<float>(swing % 2) + stray)));
  });
}

// Needs at least two points. With 6 points a share of 0.5 is place 2.5, midway in time between
// points 2 and 3.
Vec3 OffsetAt(const std::vector<Vec3>& offsets, float share) {
  const float place = Clamp01(share) * static_cast<float>(offsets.size() - 1);
  // At share 1 the place is the last point itself, so the index stops one short and the last leg
  // is shown at its full length.
  const std::size_t index = std::min(static_cast<std::size_t>(place), offsets.size() - 2);
  // Each leg is eased by itself and slows down towards its turning point.
  return Lerp(offsets[index], offsets[index + 1], ApplyEase(Ease::OutQuad, place - static_cast<float>(index)));
}

Tween SwingScale(Node& node, float seconds, std::vector<Vec3> offsets) {
  const auto begin = [&node, offsets = std::move(offsets)] {
    // The rest value is read at the start of the tween, and the offsets are added to it, not
    // multiplied. The distance can be 0 because the pace is in seconds.
    return Motion{0, [&node, offsets, rest = node.LocalScale()](float share) {
                    node.SetLocalScale(rest + OffsetAt(offsets, share));
                  }};
  };
  // The legs are eased already; the default ease over the whole would crowd the swings into the
  // beginning.
  return Start(node, seconds, begin).Eased(Ease::Linear);
}

}  // namespace

// `std::type_identity_t` keeps the functions out of the deduction, so `T` comes from `to` alone
// and lambdas can be passed.
template <class T>
Tween Tweens::Value(const Object& target, std::type_identity_t<std::function<T()>> get,
                    std::type_identity_t<std::function<void(T)>> set, T to, TweenPace pace) {
  return StartValue(target, std::move(get), std::move(set), to, pace);
}

// The template's body is only in this source file, so these are the types that callers can link
// against. A further type needs a line here, and a distance and an interpolation that accept it.
template Tween Tweens::Value(const Object&, std::function<float()>, std::function<void(float)>, float, TweenPace);
template Tween Tweens::Value(const Object&, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, TweenPace);
template Tween Tweens::Value(const Object&, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, TweenPace);
template Tween Tweens::Value(const Object&, std::function<Rgba()>, std::function<void(Rgba)>, Rgba, TweenPace);

Tween Tweens::After(const Object* owner, float seconds, Tween::Callback callback) {
  // The owner is also the target, so it must not be null, and its end takes the waiting tween with
  // it.
  return Tween(Service<TweenRunner>().Start<RunningTween>(*owner, seconds)).WhenDone(owner, std::move(callback));
}

Tween Tweens::Move(Node& node, Vec3 to, TweenPace pace) {
  return OfVector(node, &Transform::Position, &Transform::SetPosition, to, pace);
}

Tween Tweens::MoveLocal(Node& node, Vec3 to, TweenPace pace) {
  return OfVector(node, &Transform::LocalPosition, &Transform::SetLocalPosition, to, pace);
}

Tween Tweens::MoveLocal(Node& node, TweenAxis axis, float to, TweenPace pace) {
  return OfAxis(node, &Transform::LocalPosition, &Transform::SetLocalPosition, axis, to, pace);
}

Tween Tweens::MoveAnchored(Node& node, Vec2 to, TweenPace pace) {
  return StartValue(
      node, [&node] { return node.AnchoredPosition(); }, [&node](Vec2 value) { node.SetAnchoredPosition(value); }, to,
      pace);
}

Tween Tweens::MoveAlong(Node& node, std::vector<Vec3> points, TweenPace pace, PathStyle style) {
  // The plan empties `points` into the path, which works because a tween begins only once.
  return Start(node, pace, [&node, points = std::move(points), style]() mutable {
    // The path starts where the node is when the delay is over, not where it was at the call.
    points.insert(points.begin(), node.Position());
    const FlightPath path(std::move(points), style.shape);
    return Motion{path.Length(), [&node, path, style](float share) {
                    node.SetPosition(path.At(share));
                    if (style.noseAngle) TurnAlong(node, path, share, *style.noseAngle);
                  }};
  });
}

Tween Tweens::Scale(Node& node, Vec3 to, float seconds) {
  return OfVector(node, &Transform::LocalScale, &Transform::SetLocalScale, to, seconds);
}

Tween Tweens::Scale(Node& node, TweenAxis axis, float to, float seconds) {
  return OfAxis(node, &Transform::LocalScale, &Transform::SetLocalScale, axis, to, seconds);
}

Tween Tweens::TurnTo(Node& node, float degrees, float seconds) {
  // The remainder lies between -180 and 180: from 350 to 10 the difference is -340, which becomes
  // 20, and the node turns on to 370. The current angle is read at the start, so a delay does not
  // make it stale.
  return Start(node, seconds,
               [&node, degrees] { return Turn(node, std::remainder(degrees - node.LocalAngle(), 360.0f)); });
}

Tween Tweens::TurnBy(Node& node, float degrees, float seconds) {
  return Start(node, seconds, [&node, degrees] { return Turn(node, degrees); });
}

Tween Tweens::Tint(Behaviour& picture, Rgba to, float seconds) {
  return OfStored(picture, RequireStored<Rgba>(picture, "color"), to, seconds);
}

Tween Tweens::Fade(Behaviour& picture, float alpha, float seconds) {
  // A field "alpha" goes before the alpha of "color". In the second case a `Tint` running at the
  // same time writes that alpha too, and whichever tween is shown last wins.
  float* own = FindStored<float>(picture, "alpha");
  return OfStored(picture, own ? *own : RequireStored<Rgba>(picture, "color").a, alpha, seconds);
}

Tween Tweens::Fill(Behaviour& image, float amount, float seconds) {
  return OfStored(image, RequireStored<float>(image, "fillAmount"), amount, seconds);
}

Tween Tweens::PunchScale(Node& node, Vec3 strength, float seconds, int vibrato, float elasticity) {
  // With a strength of 0.2, an elasticity of 0.5 and four swings, the offsets are 0.2, -0.075, 0.1
  // and -0.025.
  const auto reach = [=](int swing) { return swing % 2 == 0 ? strength : -strength * elasticity; };
  return SwingScale(node, seconds, Swings(seconds, vibrato, reach));
}

Tween Tweens::ShakeScale(Node& node, float strength, float seconds, int vibrato, float randomness) {
  return SwingScale(node, seconds, ShakeSwings(strength, seconds, vibrato, randomness));
}

Tween Tweens::ShakeAngle(Node& node, float degrees, float seconds, int vibrato, float randomness) {
  const auto begin = [&node, offsets = ShakeSwings(degrees, seconds, vibrato, randomness)] {
    return Motion{0, [&node, offsets, rest = node.LocalAngle()](float share) {
                    // The three components are equal, so `z` stands for the swing in degrees.
                    node.SetLocalAngle(rest + OffsetAt(offsets, share).z);
                  }};
  };
  return Start(node, seconds, begin).Eased(Ease::Linear);
}

bool Tweens::IsTweening(const Object& target) {
  // A kept tween that has completed is still alive but no longer plays, so it does not count.
  return std::ranges::any_of(Service<TweenRunner>().Snapshot(&target), &RunningTween::IsPlaying);
}

void Tweens::Kill(const Object& target) {
  // Goes through a snapshot because callbacks may start or kill tweens meanwhile. The pointers
  // stay good, as the runner holds on to dead tweens until the end of its next phase. Tweens
  // started by those callbacks are not in the snapshot and live on.
  for (RunningTween* tween : Service<TweenRunner>().Snapshot(&target)) tween->Kill();
}

void Tweens::Complete(const Object& target) {
  // Leaves parts of a sequence as they are and kills endless tweens, as `Tween::Complete` does.
  for (RunningTween* tween : Service<TweenRunner>().Snapshot(&target)) tween->Complete();
}

void Tweens::KillAll() {
  for (RunningTween* tween : Service<TweenRunner>().Snapshot(nullptr)) tween->Kill();
}

}  // namespace ember
