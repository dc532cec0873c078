/// A timed routine: a coroutine that waits for frames, time, conditions and other routines.
///
/// It is lazy. `Behaviour::StartRoutine` runs it to its first wait and on from there; `co_await Other()` runs another
/// one inside it, without losing a frame at either end, and passes on its errors and yielded values. It can also be
/// stepped by hand and dropped half-run:
///
///     while (pipeline.Step()) {
///       const std::optional<PlayingMode> next = pipeline.Yielded<PlayingMode>();
///       co_await pipeline.Waiting();
///       if (next) pipeline = SessionPipeline(*next);
///     }
///
/// Take parameters by value, and never make a capturing lambda a routine: the frame outlives both.
#pragma once

#include <any>
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/routines/waits.h"

namespace ember {

class [[nodiscard]] Routine final {
 public:
  struct promise_type;

  /// A routine that has already ended.
  Routine() = default;
  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  /// Runs to the next wait. Returns false once the routine has ended, and throws what the routine throws.
  bool Step() { return Advance(nullptr); }
  bool HasEnded() const;

  /// The wait at which the last step stopped.
  AnyWait Waiting() const;

  /// The value of the `co_yield` at which the last step stopped, if it was a `T`. A yield waits one frame.
  template <class T>
  std::optional<T> Yielded() const {
    const T* value = std::any_cast<T>(YieldedValue());
    return value ? std::optional(*value) : std::nullopt;
  }

 private:
  friend class RunningRoutine;
  using Frame = std::coroutine_handle<promise_type>;

  explicit Routine(Frame frame) : _frame(frame) {}

  /// With `run`, stops short of resuming anything once that has been stopped.
  bool Advance(const RunningRoutine* run);
  static bool Resume(Frame frame, const RunningRoutine* run);
  const std::any* YieldedValue() const;

  Frame _frame;
};

struct Routine::promise_type {
  struct InnerEnd : std::suspend_always {
    promise_type* outer;

    void await_resume() const {
      if (outer->error) std::rethrow_exception(std::exchange(outer->error, nullptr));
    }
  };

  Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  std::suspend_always await_transform(AnyWait next);
  InnerEnd await_transform(Routine next);
  std::suspend_always yield_value(std::any value);

  AnyWait wait;
  std::any yielded;
  Routine inner;
  std::exception_ptr error;
  bool hasInner = false;
  bool isStepping = false;
  /// Dropped from inside its own step; the step frees the frame when it returns.
  bool isDropped = false;
};

}  // namespace ember
