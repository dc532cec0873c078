/// Closes the popup that it is a part of.
#pragma once

#include "ui/buttons/base_button.h"

namespace ember {

class BasePopup;

class ClosePopupButton : public BaseButton {
 public:
  Ref<BasePopup> Popup;

  void SetPopup(Ref<BasePopup> popup) { Popup = popup; }
  void Describe(Fields& fields) override;

 protected:
  void ClickAction() override;
};

}  // namespace ember
