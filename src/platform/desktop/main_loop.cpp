#include "platform/desktop/main_loop.h"

#include <thread>
#include <utility>

#include "engine/engine.h"
#include "engine/graphics/frame.h"
#include "platform/desktop/desktop_platform.h"

namespace ember {
namespace {

using RealDuration = std::chrono::duration<double>;

constexpr std::chrono::milliseconds kPausedNap{50};

}  // namespace

bool MainLoop::RunOnce() {
  const WindowState window = _platform.GetDisplay().Poll();
  if (window.isCloseRequested) return false;
  _engine.SetFocus(window.hasFocus);
  SetPaused(window.isMinimised);

  const Clock::time_point now = Clock::now();
  const RealDuration passed = now - std::exchange(_lastRound, now);
  if (_isPaused) {
    std::this_thread::sleep_for(kPausedNap);
  } else {
    TickAndDraw(passed.count());
  }
  return !_engine.IsQuitRequested();
}

void MainLoop::SetPaused(bool isPaused) {
  if (std::exchange(_isPaused, isPaused) == isPaused) return;
  _platform.GetAudio().SetPaused(isPaused);
  _engine.SetPaused(isPaused);
}

void MainLoop::TickAndDraw(double seconds) {
  const int ticks = _pacer.TicksDue(seconds);
  if (ticks == 0) return std::this_thread::sleep_for(RealDuration(_pacer.SecondsToNextTick()));

  for (int tick = 0; tick < ticks && !_engine.IsQuitRequested(); ++tick) _engine.Tick();
  DesktopWindow& window = _platform.GetDisplay();
  DrawFrame(window.GetRenderer());
  window.Present();
}

}  // namespace ember
