/// The shop's button on the right of the town's display.
#pragma once

#include "ui/buttons/popup_button.h"

namespace ember {

class ShopButton final : public NamedPopupButton {
 public:
  ShopButton() : NamedPopupButton("Shop") {}

 private:
  void ClickAction() override;
};

}  // namespace ember
