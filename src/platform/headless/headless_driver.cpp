#include "platform/headless/headless_driver.h"

#include <algorithm>
#include <chrono>

#include "engine/engine.h"
#include "engine/scene/game_time.h"

namespace ember {
namespace {

int TicksCovering(double seconds) {
  int ticks = static_cast<int>(seconds * kTicksPerSecond);
  while (!HasElapsed(ticks * kTickSeconds, seconds)) ++ticks;
  return ticks;
}

}  // namespace

void HeadlessDriver::Tick(int count) {
  for (int tick = 0; tick < count; ++tick) {
    platform.clocks.Advance(kTickSeconds);
    platform.http.Deliver();
    const auto startedAt = std::chrono::steady_clock::now();
    Engine::Current().Tick();
    if (afterEachTick)
      afterEachTick(std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count());
  }
}

void HeadlessDriver::Wait(double seconds) { Tick(TicksCovering(seconds)); }

bool HeadlessDriver::WaitFor(const std::function<bool()>& condition, double limitSeconds) {
  for (int ticksLeft = TicksCovering(limitSeconds); !condition(); --ticksLeft) {
    if (ticksLeft <= 0) return false;
    Tick();
  }
  return true;
}

void HeadlessDriver::Finger(FingerEvent::Kind kind, Vec2 position, int finger) {
  platform.input.Push(FingerEvent{kind, finger, position});
  Tick();
}

void HeadlessDriver::Hold(Vec2 position, double seconds) {
  Finger(FingerEvent::Kind::Down, position);
  Wait(seconds);
  Finger(FingerEvent::Kind::Up, position);
}

void HeadlessDriver::Drag(Vec2 from, Vec2 to, double seconds) {
  Finger(FingerEvent::Kind::Down, from);
  const int moves = std::max(1, TicksCovering(seconds));
  for (int move = 1; move <= moves; ++move) {
    Finger(FingerEvent::Kind::Move, Lerp(from, to, static_cast<float>(move) / static_cast<float>(moves)));
  }
  Finger(FingerEvent::Kind::Up, to);
}

void HeadlessDriver::Press(InputKey key) {
  platform.input.Push(KeyEvent{key});
  Tick();
}

void HeadlessDriver::Type(std::string text) {
  platform.input.Push(TextEvent{std::move(text)});
  Tick();
}

}  // namespace ember
