/*
 * Passes a source's signals to the handlers of one subscription. The copies of an Observer share a
 * State, and taking the handlers out of it is what closes them all. Fail and Complete do that
 * first, then call the last handler, then let End expire the State and run the clean-ups.
 */
#include "engine/streams/observer.h"

#include <utility>
#include <vector>

#include "engine/core/error.h"

namespace ember {

class Observer::State final : public Object, public Dependent {
 public:
  explicit State(StreamHandlers given) : handlers(std::make_shared<const StreamHandlers>(std::move(given))) {}

  bool HasEnded() const override { return !handlers; }

  void End() override {
    // Closed before anything else runs, so a signal sent by a clean-up goes nowhere. The clean-ups
    // are swapped out below, so a second End finds none.
    handlers.reset();
    Expire();
    for (const std::function<void()>& cleanUp : std::exchange(cleanUps, {})) Guard("the end of a stream", cleanUp);
  }

  /// Null once closed. Shared, so that a handler survives disposing its own subscription.
  std::shared_ptr<const StreamHandlers> handlers;
  std::vector<std::function<void()>> cleanUps;
};

Observer::Observer(StreamHandlers handlers) : _state(std::make_shared<State>(std::move(handlers))) {}

void Observer::Next() const {
  const std::shared_ptr<const StreamHandlers> handlers = _state->handlers;
  if (handlers && handlers->onNext) Guard("a stream's handler", handlers->onNext);
}

void Observer::Fail(std::exception_ptr error) const {
  // Keeps the State for the call of End, even if the handler destroys this observer.
  const std::shared_ptr<State> state = _state;
  // Closes before the handler runs, so a Fail or Complete from inside it returns at the next
  // check.
  const std::shared_ptr<const StreamHandlers> handlers = std::exchange(state->handlers, nullptr);
  if (!handlers) return;
  // Without a handler the error is thrown again, so Guard treats it like one that a handler threw.
  Guard("a stream", [&] { handlers->onError ? handlers->onError(error) : std::rethrow_exception(error); });
  state->End();
}

void Observer::Complete() const {
  const std::shared_ptr<State> state = _state;
  const std::shared_ptr<const StreamHandlers> handlers = std::exchange(state->handlers, nullptr);
  if (!handlers) return;
  if (handlers->onComplete) Guard("a stream's completion", handlers->onComplete);
  state->End();
}

bool Observer::IsClosed() const { return _state->HasEnded(); }

void Observer::Finally(std::function<void()> cleanUp) const {
  // Asks for IsAlive, not HasEnded: during the last handler the observer is closed already, but
  // End has yet to run and will still take the clean-up.
  if (_state->IsAlive()) {
    _state->cleanUps.push_back(std::move(cleanUp));
  } else {
    Guard("the end of a stream", cleanUp);
  }
}

Object* Observer::Owner() const { return _state.get(); }

// Each handler holds a copy of the observer and so keeps its State in memory. Operators take these
// and replace the one they change.
StreamHandlers Observer::Relay() const {
  return {.onNext = [*this] { Next(); },
          .onError = [*this](std::exception_ptr error) { Fail(std::move(error)); },
          .onComplete = [*this] { Complete(); }};
}

std::shared_ptr<Dependent> Observer::Subscription() const { return _state; }

}  // namespace ember
