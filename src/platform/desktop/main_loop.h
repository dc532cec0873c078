/// Runs an engine in its window: listens, ticks as often as the real time asks, and draws as often as the engine's
/// target frame rate asks. While the window is minimised the game is paused and nothing ticks.
///
/// A picture is sent to the driver as soon as it is painted, and shown in the next round, after its ticks: the driver
/// draws it meanwhile, and the ticks run on a thread that has not just slept while waiting for it. A picture shows one
/// round later than it would if the loop waited for it, at most a tick's time at the usual rates.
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
  void ShowSentPicture();

  DesktopPlatform& _platform;
  Engine& _engine;
  TickPacer _pacer;
  TickPacer _picturePacer;
  Clock::time_point _lastRound = Clock::now();
  bool _isPaused = false;
  bool _isPictureSent = false;
};

}  // namespace ember
