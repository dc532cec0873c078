/// Runs an engine in its window: listens, ticks as often as the real time asks, and draws as often as the engine's
/// target frame rate asks. While the window is minimised the game is paused and nothing ticks.
#pragma once

#include <chrono>

#include "platform/desktop/tick_pacer.h"

namespace ember {

class DesktopPlatform;
class Engine;

class MainLoop final {
 public:
  MainLoop(DesktopPlatform& platform, Engine& engine) : _platform(platform), _engine(engine) {}

  /// One round, which sleeps if nothing is due. Returns false once the window is closed or the game has asked to quit.
  bool RunOnce();

 private:
  using Clock = std::chrono::steady_clock;

  void SetPaused(bool isPaused);
  void TickAndDraw(double seconds);
  bool IsPictureDue(double seconds);

  DesktopPlatform& _platform;
  Engine& _engine;
  TickPacer _pacer;
  TickPacer _picturePacer;
  Clock::time_point _lastRound = Clock::now();
  bool _isPaused = false;
};

}  // namespace ember
