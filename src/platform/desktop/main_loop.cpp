/*
 * Each round reads the window's state and then either naps, when paused, or runs the ticks that
 * are due, presents the picture sent earlier and perhaps paints the next. Two pacers turn the same
 * elapsed time into ticks and pictures, and `_isPictureSent` carries a sent picture over to the
 * next round.
 */
#include "platform/desktop/main_loop.h"

#include <algorithm>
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
  // Paused rounds move `_lastRound` on too, so the first round after a pause counts about one nap,
  // some three ticks, and not the whole pause.
  const RealDuration passed = now - std::exchange(_lastRound, now);
  if (_isPaused) {
    ShowSentPicture();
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
  for (int tick = 0; tick < ticks && !_engine.IsQuitRequested(); ++tick) _engine.Tick();
  ShowSentPicture();
  if (!IsPictureDue(seconds)) {
    const double untilNext = std::min(_pacer.SecondsToNextTick(), _picturePacer.SecondsToNextTick());
    return std::this_thread::sleep_for(RealDuration(untilNext));
  }

  DesktopWindow& window = _platform.GetDisplay();
  DrawFrame(window.GetRenderer());
  window.SendPicture();
  _isPictureSent = true;
}

void MainLoop::ShowSentPicture() {
  if (std::exchange(_isPictureSent, false)) _platform.GetDisplay().Present();
}

bool MainLoop::IsPictureDue(double seconds) {
  const int frameRate = _engine.TargetFrameRate();
  // The platform's own rate: a picture every round, and a synchronised window holds each until the screen takes it.
  if (frameRate <= 0) return true;
  // A new pacer owes nothing yet. At 30 pictures a second, a round of 1/60 s then owes half a
  // picture and paints none; the next paints one.
  if (frameRate != _picturePacer.PerSecond()) _picturePacer = TickPacer(frameRate);
  return _picturePacer.TicksDue(seconds) > 0;
}

}  // namespace ember
