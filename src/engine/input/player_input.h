/// What the player does in this tick, reached as `Inputs()`. It stays the same from the input phase to the tick's end.
///
/// However fast events come, each tick shows one phase of a finger: what would hide a phase waits for the next tick.
#pragma once

#include <deque>
#include <span>
#include <vector>

#include "engine/input/finger.h"
#include "platform/input_source.h"

namespace ember {

class PlayerInput final {
 public:
  /// In the order in which they came down.
  std::span<const Finger> Fingers() const { return _fingers; }
  /// Null when that finger is not on the screen.
  const Finger* FindFinger(int id) const;

  /// Whether the key went down in this tick.
  bool WasPressed(InputKey key) const;
  /// This tick's keys and typed text, in order.
  std::span<const InputEvent> Keystrokes() const { return _keystrokes; }

  /// Moves on to the next tick. Called by the engine.
  void Advance(std::vector<InputEvent> events);

 private:
  struct Press {
    Vec2 position{0, 0};
    double time = 0;
    int tapCount = 0;
  };

  /// False when the event has to wait for the next tick.
  bool Apply(const FingerEvent& event);
  int CountTap(Vec2 position);

  std::deque<InputEvent> _waiting;
  std::vector<Finger> _fingers;
  std::vector<InputEvent> _keystrokes;
  Press _lastPress;
};

PlayerInput& Inputs();

}  // namespace ember
