/// The receiving end of one subscription, as the stream's source sees it. Copies stand for the same subscription.
///
/// After a completion, an error or a disposal it is closed and ignores whatever else it is told.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "engine/streams/disposable.h"

namespace ember {

/// Each may be left out. An error that has no handler is logged, and so is one that a handler throws.
struct StreamHandlers {
  std::function<void()> onNext;
  std::function<void(std::exception_ptr)> onError;
  std::function<void()> onComplete;
};

class Observer final {
 public:
  explicit Observer(StreamHandlers handlers);

  void Next() const;
  void Fail(std::exception_ptr error) const;
  void Complete() const;
  bool IsClosed() const;

  /// Runs when the subscription has ended in any way, after its last handler; at once if it already has.
  void Finally(std::function<void()> cleanUp) const;

  /// Expires with the subscription. The source owns its listeners and inner subscriptions through it.
  Object* Owner() const;

  /// Handlers that pass everything on to this observer.
  StreamHandlers Relay() const;

 private:
  friend class Stream;
  class State;

  std::shared_ptr<Dependent> Subscription() const;

  std::shared_ptr<State> _state;
};

}  // namespace ember
