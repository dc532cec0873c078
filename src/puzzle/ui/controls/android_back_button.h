/// Makes the back key press the button on its node, with everything that a tap on it would do, and nothing while a tap
/// would do nothing, as on a greyed button.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class UiButton;

class AndroidBackButton final : public Behaviour {
 public:
  /// Its own node's button unless the template names another.
  Ref<UiButton> button;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace ember
