/// Handles that end subscriptions.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace ember {

/// Copies stand for the same subscription, and dropping one ends nothing.
class Disposable final {
 public:
  Disposable() = default;
  explicit Disposable(std::shared_ptr<Dependent> subscription) : _subscription(std::move(subscription)) {}

  /// Harmless when repeated, and from inside the subscription's own handlers.
  void Dispose() const;
  /// False once the stream has completed, failed or been disposed.
  bool IsActive() const { return _subscription && !_subscription->HasEnded(); }
  /// Whether it was ever given a subscription.
  explicit operator bool() const { return _subscription != nullptr; }

 private:
  std::shared_ptr<Dependent> _subscription;
};

/// Ends its subscriptions when it is cleared or destroyed.
class DisposalBag final {
 public:
  DisposalBag() = default;
  DisposalBag(const DisposalBag&) = delete;
  DisposalBag& operator=(const DisposalBag&) = delete;
  ~DisposalBag() { Clear(); }

  void Add(Disposable subscription);
  void Clear();

 private:
  std::vector<Disposable> _subscriptions;
};

}  // namespace ember
