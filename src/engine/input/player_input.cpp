/*
 * Turns a stream of input events into one steady state per tick. `Advance` ages the fingers, then
 * feeds queued events to `Apply` until one would hide a phase already shown; that event and all
 * behind it stay queued, which keeps their order.
 */
#include "engine/input/player_input.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/run_local.h"
#include "engine/scene/game_time.h"

namespace ember {
namespace {

constexpr double kDoubleTapSeconds = 0.35;
constexpr float kDoubleTapPixels = 30;

}  // namespace

// The pointer leads into `_fingers`, so it must not be kept past the next `Advance`.
const Finger* PlayerInput::FindFinger(int id) const {
  const auto finger = std::ranges::find(_fingers, id, &Finger::id);
  return finger == _fingers.end() ? nullptr : &*finger;
}

bool PlayerInput::WasPressed(InputKey key) const {
  return std::ranges::any_of(_keystrokes, [key](const InputEvent& event) {
    const KeyEvent* pressed = std::get_if<KeyEvent>(&event);
    return pressed && pressed->key == key;
  });
}

void PlayerInput::Advance(std::vector<InputEvent> events) {
  _keystrokes.clear();
  // Must come before the phases are reset, or lifted fingers would turn `Stationary` and stay.
  std::erase_if(_fingers, [](const Finger& finger) { return finger.IsLifting(); });
  for (Finger& finger : _fingers) {
    finger.phase = FingerPhase::Stationary;
    finger.delta = {0, 0};
  }

  for (InputEvent& event : events) _waiting.push_back(std::move(event));
  for (; !_waiting.empty(); _waiting.pop_front()) {
    const FingerEvent* fingerEvent = std::get_if<FingerEvent>(&_waiting.front());
    if (!fingerEvent) {
      _keystrokes.push_back(std::move(_waiting.front()));
    } else if (!Apply(*fingerEvent)) {
      // Leaves without popping, so the event is tried again next tick. Down, Move and Up arriving
      // together show as `Began`, `Moved` and `Ended` over three ticks.
      break;
    }
  }
}

bool PlayerInput::Apply(const FingerEvent& event) {
  using Kind = FingerEvent::Kind;
  const auto finger = std::ranges::find(_fingers, event.finger, &Finger::id);
  if (finger == _fingers.end()) {
    if (event.kind == Kind::Down) {
      _fingers.push_back({.id = event.finger, .position = event.position, .tapCount = CountTap(event.position)});
    }
    return true;
  }

  const bool continuesMove = finger->phase == FingerPhase::Moved && event.kind == Kind::Move;
  if (finger->phase != FingerPhase::Stationary && !continuesMove) return false;

  if (event.kind == Kind::Down) {
    // Its lifting got lost, so the old press is called off first.
    finger->phase = FingerPhase::Cancelled;
    // The Down stays queued; by the next tick the cancelled finger is erased and the press starts
    // afresh.
    return false;
  }
  if (event.kind == Kind::Cancel) {
    finger->phase = FingerPhase::Cancelled;
    return true;
  }
  if (event.position != finger->position) finger->phase = FingerPhase::Moved;
  if (event.kind == Kind::Up) finger->phase = FingerPhase::Ended;
  // Several moves in one tick add up here.
  finger->delta += event.position - finger->position;
  finger->position = event.position;
  return true;
}

int PlayerInput::CountTap(Vec2 position) {
  const double now = GameTime::RealNow();
  const bool isRepeat =
      now - _lastPress.time <= kDoubleTapSeconds && glm::distance(position, _lastPress.position) <= kDoubleTapPixels;
  // Compares with the previous press only, so presses at 0, 0.3 and 0.6 seconds in one place count
  // 1, 2, 3.
  _lastPress = {position, now, isRepeat ? _lastPress.tapCount + 1 : 1};
  return _lastPress.tapCount;
}

PlayerInput& Inputs() { return Service<PlayerInput>(); }

}  // namespace ember
