/// The offer of premium: what it brings, and the button that turns it on. The game takes no payment for it.
#pragma once

#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;

class PremiumPopup final : public BasePopup {
 public:
  Ref<BaseButton> confirm;

  /// Turns premium on: the lives fill up to the premium maximum, and the first reward is due.
  void Activate();

  void Describe(Fields& fields) override;

 private:
  void DoAwake() override;
};

}  // namespace ember
