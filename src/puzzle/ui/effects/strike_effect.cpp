/*
 * Flies an effect to its target in one routine that Launch starts: each frame it refreshes the
 * aim, asks the subclass for the next place and moves the node, until that place is the aim. It
 * then plays the closing cue, runs the callbacks, releases gravity and waits for the ending before
 * it is complete. NodeEffect computes its place from the start and a falling share of the way,
 * RocketEffect from where it now stands. Killing resets what a later flight must not inherit.
 */
#include "puzzle/ui/effects/strike_effect.h"

#include <cmath>

#include "engine/animation/particles/ribbons.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

/// The picture of a flying node points this many degrees from its way.
constexpr float kNoseDegrees = 135;
constexpr float kArrivalTolerance = 1e-4f;
/// A flight still on its way drifts up by this many board units a second of fixed steps.
constexpr float kLiftPerStep = 1;

/// Three draws, in this order: the speed, the bow's angle, the bow's length.
struct Flight {
  float speed;
  Vec3 bow;
};

Flight DrawFlight(const RandomSpan& speed, const RandomSpan& angle, const RandomSpan& length) {
  // Separate statements keep the draws in order; as arguments of one call, C++ would leave their
  // order open.
  Flight flight{M3Random::Range(speed.min, speed.max), {}};
  const float radians = glm::radians(M3Random::Range(angle.min, angle.max));
  const float reach = M3Random::Range(length.min, length.max);
  flight.bow = Vec3(std::cos(radians), std::sin(radians), 0) * reach;
  return flight;
}

bool Arrived(Vec3 position, Vec3 aim) { return glm::length(position - aim) < kArrivalTolerance; }

}  // namespace

void StrikeEffect::Describe(Fields& fields) {
  AEffect::Describe(fields);
  fields("gravityLocker", gravityLocker);
  fields("shouldRotate", shouldRotate);
}

void StrikeEffect::Launch() { StartRoutine(Flight()); }

// A goal's counter lives in the interface, whose world is the screen's: the flight aims at the point of the board that
// is drawn under it.
Vec3 StrikeEffect::TargetPlace() const {
  // The aim takes the flight's own depth, so a difference in z does not hold off the arrival test.
  // Callers check `target` first.
  const std::optional<Vec2> onBoard = Utils::BoardPointUnder(*target, _targetCanvas.RootOf(*target));
  return onBoard ? Vec3(*onBoard, GetNode().Position().z) : target->Position();
}

Routine StrikeEffect::Death() { co_return; }

void StrikeEffect::PlayCue(const char* name) {
  if (sound) sound->Play(name);
  if (animator) animator->Play(name);
}

Routine StrikeEffect::Flight() {
  ember::RuntimeContentManager* contents = RuntimeContentManager();
  if (gravityLocker && contents) contents->AddContentToGravityLocker(*this);
  PlayCue(kAwake);
  LeaveBehind(kAwake);
  startPosition = GetNode().Position();

  Node& node = GetNode();
  while (true) {
    // If the target goes away in flight, the last place found stays the aim.
    if (target) targetPosition = TargetPlace();
    const Vec3 next = GetNewPosition(targetPosition);
    // Tested before the lift is added, so that the lift cannot keep the flight from arriving.
    if (Arrived(next, targetPosition)) {
      node.SetPosition(next);
      break;
    }
    // A little lift each frame, so that a flight curves up over the board.
    node.SetPosition(next + Vec3(0, kFixedTimeStep * kLiftPerStep, 0));
    co_await NextFrame{};
  }

  LeaveBehind(kDeath);
  PlayCue(kDeath);
  if (onReach) onReach();
  if (onReachCoroutine) co_await onReachCoroutine();
  contents = RuntimeContentManager();
  if (contents) contents->RemoveContentFromGravityLocker(*this);

  // A callback may have switched the node off; then neither the trail nor the last clip is waited
  // for.
  if (node.IsActive()) {
    co_await Death();
    ContentAnimator* clips = animator.Get();
    co_await WaitWhile([clips] { return clips && !clips->IsComplete(kDeath); });
  }
  isComplete = true;
}

void StrikeEffect::OnKill() {
  // Covers a flight killed before it arrived, which would otherwise still be held in the gravity
  // locker.
  if (ember::RuntimeContentManager* contents = RuntimeContentManager()) contents->RemoveContentFromGravityLocker(*this);
  isComplete = false;
  onReach = nullptr;
  onReachCoroutine = nullptr;
  target = nullptr;
  targetPosition = {0, 0, 0};
  AEffect::OnKill();
}

void NodeEffect::Describe(Fields& fields) {
  StrikeEffect::Describe(fields);
  fields("speed", speed);
  fields("offsetDistace", offsetDistace);
  fields("offsetAngle", offsetAngle);
}

void NodeEffect::Initialize() {
  trail = GetNode().GetInChildren<TrailRibbon>(Among::All);
  const ember::Flight flight = DrawFlight(speed, offsetAngle, offsetDistace);
  _speed = flight.speed;
  _offset = flight.bow;
  StrikeEffect::Initialize();
  if (shouldRotate && target) TurnToTarget();
}

Vec3 NodeEffect::GetNewPosition(Vec3 aim) {
  // The share falls from 1 to 0 in 1 / _speed seconds of fixed steps, so a speed of 2 takes half a
  // second whatever the distance. The bow adds _offset * _time * (1 - _time): nothing at either
  // end and a quarter of _offset halfway.
  _time = std::max(0.f, _time - kFixedTimeStep * _speed);
  return LerpUnclamped(aim + _offset * _time, startPosition, _time);
}

void NodeEffect::OnUpdate() {
  if (shouldRotate && target) TurnToTarget();
}

void NodeEffect::TurnToTarget() {
  const Vec3 way = TargetPlace() - GetNode().Position();
  GetNode().SetLocalAngle(glm::degrees(std::atan2(way.y, way.x)) - kNoseDegrees);
}

Routine NodeEffect::Death() {
  if (trail) co_await WaitForSecondsAsFixedFrames(trail->time);
}

void NodeEffect::OnKill() {
  target = nullptr;
  // Left at 0, the next flight would arrive on its first step.
  _time = 1;
  isComplete = false;
  StrikeEffect::OnKill();
}

void RocketEffect::Describe(Fields& fields) {
  StrikeEffect::Describe(fields);
  fields("speed", speed);
  fields("offsetDistace", offsetDistace);
  fields("offsetAngle", offsetAngle);
}

void RocketEffect::Initialize() {
  const ember::Flight flight = DrawFlight(speed, offsetAngle, offsetDistace);
  _speed = flight.speed;
  offset = flight.bow;
  StrikeEffect::Initialize();
}

Vec3 RocketEffect::GetNewPosition(Vec3 aim) {
  const Vec3 position = GetNode().Position();
  const float step = _speed * kFixedTimeStep;
  if (!distance) {
    const float bow = glm::length(offset);
    // With a way of 10 and a bow of 2 this is 5: a step of 0.1 then shortens the bow by 0.02, so
    // 100 such steps use it up. Without a bow it is 0, which skips the fading and its division.
    distance = bow > 0 ? glm::length(aim - position) / bow : 0;
  } else if (*distance != 0) {
    offset = MoveTowards(offset, Vec3(0), step / *distance);
  }
  const Vec3 next = MoveTowards(position, aim + offset, step);
  // Its picture points along +x: it turns its nose the way it goes.
  if (shouldRotate && next != position) {
    GetNode().SetLocalAngle(glm::degrees(std::atan2(next.y - position.y, next.x - position.x)));
  }
  return next;
}

void RocketEffect::OnKill() {
  // The next flight must measure its own way, or its bow would fade at the old rate.
  distance.reset();
  StrikeEffect::OnKill();
}

}  // namespace ember
