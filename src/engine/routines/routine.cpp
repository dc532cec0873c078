/*
 * Steps a coroutine from wait to wait, running the routine it awaits first. Advance guards the
 * frame during a step and passes errors to the caller, while Resume does the stepping. Waits and
 * yielded values move up one level at a time, so they are read from the outermost routine.
 */
#include "engine/routines/routine.h"

#include "engine/core/error.h"
#include "engine/routines/routine_scheduler.h"

namespace ember {

Routine& Routine::operator=(Routine&& other) noexcept {
  // The old frame is let go only after the new one is in place; moving a routine onto itself keeps
  // its frame.
  Routine dropped(std::exchange(_frame, std::exchange(other._frame, {})));
  return *this;
}

Routine::~Routine() {
  if (!_frame) return;
  if (_frame.promise().isStepping) {
    _frame.promise().isDropped = true;
  } else {
    _frame.destroy();
  }
}

bool Routine::HasEnded() const { return !_frame || _frame.done(); }

AnyWait Routine::Waiting() const { return _frame ? _frame.promise().wait : AnyWait(); }

const std::any* Routine::YieldedValue() const { return _frame ? &_frame.promise().yielded : nullptr; }

bool Routine::Advance(const RunningRoutine* run) {
  if (HasEnded()) return false;
  // The step may drop this routine, so only the frame is used from here on.
  const Frame frame = _frame;
  promise_type& promise = frame.promise();
  if (promise.isStepping) throw EngineError("A routine was stepped from inside itself");

  promise.isStepping = true;
  const bool isWaiting = Resume(frame, run) && !promise.isDropped;
  promise.isStepping = false;

  // Taken out first, because the promise dies with the frame.
  const std::exception_ptr error = std::exchange(promise.error, nullptr);
  if (promise.isDropped) frame.destroy();
  if (error) std::rethrow_exception(error);
  return isWaiting;
}

bool Routine::Resume(Frame frame, const RunningRoutine* run) {
  promise_type& promise = frame.promise();
  promise.yielded.reset();
  while (!frame.done()) {
    if (promise.hasInner) {
      try {
        if (promise.inner.Advance(run)) {
          promise.wait = std::move(promise.inner._frame.promise().wait);
          promise.yielded = std::move(promise.inner._frame.promise().yielded);
          return true;
        }
      } catch (...) {
        // Kept for the outer coroutine, where InnerEnd throws it again at the co_await once
        // resumed.
        promise.error = std::current_exception();
      }
      promise.inner = {};
      promise.hasInner = false;
    }
    // The inner step may have dropped or stopped this routine, so this is asked again before
    // resuming.
    if (promise.isDropped || (run && !run->IsRunning())) return false;
    frame.resume();
    // At a co_await of another routine the loop goes on, so the inner one starts within the same
    // step.
    if (!frame.done() && !promise.hasInner) return true;
  }
  return false;
}

std::suspend_always Routine::promise_type::await_transform(AnyWait next) {
  wait = std::move(next);
  return {};
}

Routine::promise_type::InnerEnd Routine::promise_type::await_transform(Routine next) {
  inner = std::move(next);
  hasInner = true;
  return {{}, this};
}

std::suspend_always Routine::promise_type::yield_value(std::any value) {
  wait = NextFrame{};
  yielded = std::move(value);
  return {};
}

}  // namespace ember
