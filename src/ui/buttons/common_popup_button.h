/// A button that opens or closes the popup that its template names.
#pragma once

#include <string>

#include "ui/buttons/base_button.h"

namespace ember {

class BasePopup;

class CommonPopupButton : public BaseButton {
 public:
  std::string PopupName;
  /// False closes it.
  bool Show = true;

  void Describe(Fields& fields) override;

 protected:
  void ClickAction() override;
  /// At each click, before the popup shows.
  virtual void PopupAction(BasePopup& /*popup*/) {}

 private:
  void BindToPopup();
};

}  // namespace ember
