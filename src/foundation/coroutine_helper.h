/// The host of routines that must outlive the scene or object that started them:
///
///     CoroutineHelper::Instance().StartRoutine(Upload());
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class CoroutineHelper final : public Behaviour {
 public:
  /// Made on first use, and again if it was destroyed.
  static CoroutineHelper& Instance();
};

}  // namespace ember
