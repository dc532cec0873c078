/// Plays the running engine on a headless platform as a person would: by letting time pass, touching and typing.
/// Positions are in the display's coordinates. Each gesture returns when the game has seen all of it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/headless/headless_platform.h"

namespace ember {

class HeadlessDriver {
 public:
  HeadlessPlatform platform;
  /// Told after every tick how long the engine took over it, as a window's loop would be, which draws a picture then.
  std::function<void(double tickSeconds)> afterEachTick;
  /// Keeps the game's time from running ahead of the wall clock, for a game that talks to a real server: its waits
  /// then last as long for the server as they do for the game, however fast or slow this machine ticks.
  bool isPacedToRealTime = false;

  void Tick(int count = 1);
  /// As many ticks as cover `seconds`.
  void Wait(double seconds);
  /// Ticks until `condition` holds. Returns false if it still does not after `limitSeconds`.
  [[nodiscard]] bool WaitFor(const std::function<bool()>& condition, double limitSeconds = 10);

  /// One event and one tick.
  void Finger(FingerEvent::Kind kind, Vec2 position, int finger = 0);
  void Tap(Vec2 position) { Hold(position, 0); }
  void Hold(Vec2 position, double seconds);
  void Drag(Vec2 from, Vec2 to, double seconds = 0.25);
  void Press(InputKey key);
  void Type(std::string text);

 private:
  void KeepPace();

  /// When the paced ticks began, and how many have run since.
  std::optional<std::chrono::steady_clock::time_point> _pacedSince;
  long long _pacedTicks = 0;
};

}  // namespace ember
