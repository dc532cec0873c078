/// A view with an entity of its own in the interface's context, from its injection until it is killed.
#pragma once

#include "foundation/injectable_behavour.h"

namespace ember {

class GameUIEntity;

class GameUIInjectable : public InjectableBehavour {
 public:
  Ref<GameUIEntity> Entity;

  void Kill() override;

 protected:
  void OnInject() override;
  /// `Entity` is new and empty.
  virtual void AfterInjection() = 0;
};

}  // namespace ember
