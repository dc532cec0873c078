/*
 * Turns gestures and waits into engine ticks. Everything ends in `Tick`, which moves the clocks,
 * delivers HTTP answers and then runs the engine once, so the engine sees the new time and the new
 * answers together. Gestures push an input event and tick at once, which keeps events in separate
 * ticks.
 */
#include "platform/headless/headless_driver.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "engine/scene/game_time.h"

namespace ember {
namespace {

int TicksCovering(double seconds) {
  // The cast cuts off any part of a tick, so 2.5 ticks' worth of seconds starts at 2, and the loop
  // adds ticks until `HasElapsed` agrees that the time is covered.
  int ticks = static_cast<int>(seconds * kTicksPerSecond);
  while (!HasElapsed(ticks * kTickSeconds, seconds)) ++ticks;
  return ticks;
}

}  // namespace

void HeadlessDriver::Tick(int count) {
  for (int tick = 0; tick < count; ++tick) {
    if (isPacedToRealTime) KeepPace();
    platform.clocks.Advance(kTickSeconds);
    platform.http.Deliver();
    // Measured from here, so that neither the sleep of `KeepPace` nor the wait for a server in
    // `Deliver` counts as the engine's time.
    const auto startedAt = std::chrono::steady_clock::now();
    Engine::Current().Tick();
    if (afterEachTick)
      afterEachTick(std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count());
  }
}

void HeadlessDriver::KeepPace() {
  const auto now = std::chrono::steady_clock::now();
  if (!_pacedSince) _pacedSince = now;
  // Reckoned from the start of the pace and not from the last tick, so that small errors in
  // sleeping don't add up. The first tick is due at once.
  const auto due = *_pacedSince + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(static_cast<double>(_pacedTicks) * kTickSeconds));
  // A machine that falls behind doesn't catch up in a burst afterwards: the pace starts again from now.
  if (due < now) {
    _pacedSince = now;
    _pacedTicks = 0;
  } else {
    std::this_thread::sleep_until(due);
  }
  ++_pacedTicks;
}

void HeadlessDriver::Wait(double seconds) { Tick(TicksCovering(seconds)); }

bool HeadlessDriver::WaitFor(const std::function<bool()>& condition, double limitSeconds) {
  // The condition is tested before the first tick and again after the last. A limit of 3 ticks
  // means up to 3 ticks and 4 tests; one that already holds costs no tick.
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
  // At least one move, so that even a drag of no length in time reaches `to`. With 4 moves the
  // finger is seen at 1/4, 2/4, 3/4 and 4/4 of the way, then lifted in a tick of its own.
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
