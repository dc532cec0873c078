/// The story step that ends a task by starting a puzzle level.
#pragma once

#include "engine/core/run_local.h"

namespace ember {

// TODO(#6): the step's description, its factory's stream and its registration.
class StartMatchThreeAsyncDirectorFactory final {
 public:
  /// Set by the step when it starts a level, so that arriving back in the town does not start the first level again.
  static inline RunLocal<bool> StartMatch3{false};
};

}  // namespace ember
