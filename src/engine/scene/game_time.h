/// The one clock of the game's logic. It moves by whole ticks, whatever the picture rate.
#pragma once

#include <cstdint>

#include "engine/core/event.h"

namespace ember {

inline constexpr int kTicksPerSecond = 60;
inline constexpr double kTickSeconds = 1.0 / kTicksPerSecond;

/// The step by which hand-made movements advance once a frame. It is a constant of their tuning, not a tick's length.
inline constexpr float kFixedTimeStep = 0.02f;

/// Whether `elapsed` seconds, summed tick by tick, cover `duration`; 0.05 s is three ticks, not four.
inline bool HasElapsed(double elapsed, double duration) {
  constexpr double kTolerance = 1e-4;
  return elapsed + kTolerance >= duration;
}

/// The phases of a tick, in order. After them come scene changes and deferred destruction.
enum class TickPhase { Input, Start, FixedStep, Update, Routines, Tweens, Clips, LateUpdate, Layout, EndOfFrame };

namespace detail {

/// What the clock says. The next run starts at 0 again.
struct ClockReadings {
  std::int64_t frame = 0;
  double now = 0;
  float delta = static_cast<float>(kTickSeconds);
};

}  // namespace detail

class GameTime final {
 public:
  /// The number of the running tick; 0 before the first.
  static std::int64_t Frame() { return _readings.frame; }
  /// Game time since the start, in seconds.
  static double Now() { return _readings.now; }
  /// The game time that this tick adds.
  static float Delta() { return _readings.delta; }
  /// `Now` and `Delta` as if the time scale were always 1.
  static double RealNow() { return static_cast<double>(_readings.frame) * kTickSeconds; }
  static float RealDelta() { return static_cast<float>(kTickSeconds); }

  static float Scale();
  /// 0 freezes game time. Takes effect with the next tick.
  static void SetScale(float scale);

  /// Raised in every tick, after the behaviours have had their turn in that phase.
  static Event<>& During(TickPhase phase);

 private:
  friend class Engine;
  static void Advance();

  /// Read in every tick by nearly everything, so kept where a reading is one load; set back as the run ends.
  static inline detail::ClockReadings _readings;
};

}  // namespace ember
