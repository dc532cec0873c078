/// The record of one started action, on its request.
#pragma once

#include "engine/streams/disposable.h"

namespace ember {

struct ActionRun {
  /// Set once the action's stream has ended: completed, failed or cancelled.
  bool IsFinished = false;
  /// The running stream's subscription; disposing it cancels the action. An action that ends while it is being
  /// subscribed keeps it, so only `IsFinished` tells whether the action is over.
  Disposable Link;

  bool IsStarted() const { return static_cast<bool>(Link); }
};

}  // namespace ember
