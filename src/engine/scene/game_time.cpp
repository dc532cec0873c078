/*
 * Holds the time scale and the phase events of a run, and moves the clock on by one tick at a
 * time.
 */
#include "engine/scene/game_time.h"

#include <algorithm>
#include <array>

#include "engine/core/run_local.h"

namespace ember {
namespace {

struct TickClock {
  float scale = 1;
  std::array<Event<>, static_cast<int>(TickPhase::EndOfFrame) + 1> phases;
};

RunLocal<TickClock> tickClock;

}  // namespace

float GameTime::Scale() { return tickClock->scale; }
void GameTime::SetScale(float scale) { tickClock->scale = std::max(0.0f, scale); }
Event<>& GameTime::During(TickPhase phase) { return tickClock->phases[static_cast<int>(phase)]; }

void GameTime::Advance() {
  // Registered in a run's first tick only; the reset to frame 0 makes the next run register again.
  if (_readings.frame == 0) AtEndOfRun([] { _readings = {}; });
  // At scale 0.5 a tick adds 1/120 s, but still counts as one frame.
  const double delta = kTickSeconds * tickClock->scale;
  ++_readings.frame;
  _readings.now += delta;
  _readings.delta = static_cast<float>(delta);
}

}  // namespace ember
