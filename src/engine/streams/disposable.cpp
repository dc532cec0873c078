/*
 * Ends subscriptions through shared handles, one at a time or a bag at once.
 */
#include "engine/streams/disposable.h"

#include <utility>

namespace ember {

void Disposable::Dispose() const {
  // A copy, because ending may overwrite this handle.
  if (const std::shared_ptr<Dependent> subscription = _subscription) subscription->End();
}

void DisposalBag::Add(Disposable subscription) {
  // Drops what has ended, so a bag in long use does not keep growing.
  std::erase_if(_subscriptions, [](const Disposable& known) { return !known.IsActive(); });
  _subscriptions.push_back(std::move(subscription));
}

void DisposalBag::Clear() {
  // The bag is emptied first, so handlers may add to it or clear it meanwhile.
  for (const Disposable& subscription : std::exchange(_subscriptions, {})) subscription.Dispose();
}

}  // namespace ember
