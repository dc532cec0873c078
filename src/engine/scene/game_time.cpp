#include "engine/scene/game_time.h"

#include <algorithm>
#include <array>

#include "engine/core/run_local.h"

namespace ember {
namespace {

struct TickClock {
  std::int64_t frame = 0;
  double now = 0;
  float delta = static_cast<float>(kTickSeconds);
  float scale = 1;
  std::array<Event<>, static_cast<int>(TickPhase::EndOfFrame) + 1> phases;
};

RunLocal<TickClock> tickClock;

}  // namespace

std::int64_t GameTime::Frame() { return tickClock->frame; }
double GameTime::Now() { return tickClock->now; }
float GameTime::Delta() { return tickClock->delta; }
double GameTime::RealNow() { return static_cast<double>(tickClock->frame) * kTickSeconds; }
float GameTime::Scale() { return tickClock->scale; }
void GameTime::SetScale(float scale) { tickClock->scale = std::max(0.0f, scale); }
Event<>& GameTime::During(TickPhase phase) { return tickClock->phases[static_cast<int>(phase)]; }

void GameTime::Advance() {
  const double delta = kTickSeconds * tickClock->scale;
  ++tickClock->frame;
  tickClock->now += delta;
  tickClock->delta = static_cast<float>(delta);
}

}  // namespace ember
