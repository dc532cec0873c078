/// What a routine can `co_await`, besides another routine. Every wait counts from its own start.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <variant>

namespace ember {

class RunningRoutine;

/// Until the routine phase of the next tick.
struct NextFrame {};

/// Until the end-of-frame phase, of this tick if that has not begun.
struct EndOfFrame {};

/// Game time, rounded up to whole ticks, and at least one.
struct Seconds {
  float value = 0;
};

/// As `Seconds`, but deaf to the time scale.
struct RealSeconds {
  float value = 0;
};

/// Until `GameTime::Now()` is at least `value`; no time passes if it already is. Unlike a condition, it is passed
/// over by the ticks that cannot reach it.
struct GameTimeReaches {
  double value = 0;
};

/// Tests its condition at once and then every tick; no time passes if it already holds.
class WaitUntil {
 public:
  template <std::predicate Condition>
  explicit WaitUntil(Condition condition) : _condition(condition) {
    // GCC 12 destroys a temporary closure twice when it is part of a `co_await` expression.
    static_assert(std::is_trivially_destructible_v<Condition>, "Capture the routine's locals by reference");
  }

  bool IsOver() const { return _condition(); }

 private:
  std::function<bool()> _condition;
};

class WaitWhile final : public WaitUntil {
 public:
  template <std::predicate Condition>
  explicit WaitWhile(Condition condition) : WaitUntil([condition] { return !condition(); }) {}
};

/// A routine that was started. Whoever awaits it goes on as soon as it has ended, however it ended.
class RoutineHandle final {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : _routine(std::move(routine)) {}

  bool IsRunning() const;
  /// From inside the routine itself, this takes effect at its next wait.
  void Stop() const;

 private:
  friend class RoutineScheduler;

  std::weak_ptr<RunningRoutine> _routine;
};

using AnyWait = std::variant<NextFrame, EndOfFrame, Seconds, RealSeconds, GameTimeReaches, WaitUntil, RoutineHandle>;

}  // namespace ember
