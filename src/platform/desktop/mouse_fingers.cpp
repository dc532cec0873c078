/*
 * Queues the mouse button's events as those of finger 0, beside whatever else is added, and keeps
 * wheel turns apart as a distance still to be pinched. `TakeEvents`, called once a tick, deals out
 * either one step of a pinch or the next part of the queue. A pinch begins only when the queue is
 * empty and then holds the queue back until its fingers lift, so the two uses of finger 0 never
 * overlap.
 */
#include "platform/desktop/mouse_fingers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ember {
namespace {

using Kind = FingerEvent::Kind;

constexpr float kPixelsPerNotch = 80;
/// Each tick the fingers cover this share of the way that is left, but at least `kLeastStep` pixels.
constexpr float kShareOfWayPerTick = 0.25f;
constexpr float kLeastStep = 3;
/// The fingers land far below the screen, where they cannot press a button, a chip or a building.
constexpr Vec2 kPinchCentre{0, -100000};
constexpr float kFirstSpan = 20000;

}  // namespace

void MouseFingers::Press(Vec2 position) {
  if (_pressedAt) return;
  _pressedAt = position;
  // A pinch under way has nothing left to grow, so the next `TakeEvents` lifts its fingers before
  // this press is dealt out.
  _growthToCome = 0;
  Add(FingerEvent{Kind::Down, 0, position});
}

void MouseFingers::Move(Vec2 position) {
  _hoverPosition = position;
  if (!_pressedAt || *_pressedAt == position) return;
  _pressedAt = position;
  Add(FingerEvent{Kind::Move, 0, position});
}

void MouseFingers::Release(Vec2 position) {
  Move(position);
  if (std::exchange(_pressedAt, std::nullopt)) Add(FingerEvent{Kind::Up, 0, position});
}

void MouseFingers::Cancel() {
  if (const auto position = std::exchange(_pressedAt, std::nullopt)) Add(FingerEvent{Kind::Cancel, 0, *position});
}

void MouseFingers::Scroll(float notches) {
  if (!_pressedAt) _growthToCome += notches * kPixelsPerNotch;
}

std::vector<InputEvent> MouseFingers::TakeEvents() {
  if (_pinchSpan || (_growthToCome != 0 && _queue.empty())) return StepPinch();

  std::vector<InputEvent> events;
  bool hasMoved = false;
  while (!_queue.empty()) {
    const auto* finger = std::get_if<FingerEvent>(&_queue.front());
    const bool landsOrLifts = finger && finger->kind != Kind::Move;
    // A landing or lift ends the tick and cannot share it with an earlier finger event. Down,
    // Move, Up take three ticks; other events travel along.
    if (landsOrLifts && hasMoved) break;
    hasMoved = hasMoved || finger;
    events.push_back(std::move(_queue.front()));
    _queue.pop_front();
    if (landsOrLifts) break;
  }
  return events;
}

std::vector<InputEvent> MouseFingers::StepPinch() {
  if (!_pinchSpan) {
    _pinchSpan = kFirstSpan;
    return PinchFingers(Kind::Down, kFirstSpan);
  }
  // Two notches leave 160 pixels: the first step covers 40, the next 30 of the remaining 120.
  const float step = MoveTowards(0, _growthToCome, std::max(kLeastStep, std::abs(_growthToCome) * kShareOfWayPerTick));
  // Also lifts when the span would shrink to nothing, as the fingers must not cross; the rest of
  // the way is dropped.
  if (step == 0 || *_pinchSpan + step <= 0) {
    _growthToCome = 0;
    std::vector<InputEvent> events = PinchFingers(Kind::Up, *_pinchSpan);
    _pinchSpan.reset();
    return events;
  }
  _growthToCome -= step;
  *_pinchSpan += step;
  return PinchFingers(Kind::Move, *_pinchSpan);
}

std::vector<InputEvent> MouseFingers::PinchFingers(Kind kind, float span) {
  const Vec2 half(span / 2, 0);
  return {FingerEvent{kind, 0, kPinchCentre - half}, FingerEvent{kind, 1, kPinchCentre + half}};
}

}  // namespace ember
