/// A button that opens or closes the popup of one class. Its `ClickAction` calls `OnClick(open)`, or its template does:
///
///     "UiButton": {"onClick": [{"action": "OnClick", "argument": true}]}
#pragma once

#include <string>

#include "ui/buttons/base_button.h"

namespace ember {

/// Derive from this one while the popup's class cannot be included.
class NamedPopupButton : public BaseButton {
 public:
  /// Gives way, as every click does, to a lesson that blocks the button.
  void OnClick(bool open) {
    if (IsAllowClick()) RequestPopup(open);
  }
  void Describe(Fields& fields) override;

 protected:
  explicit NamedPopupButton(std::string popupClass) : _popupClass(std::move(popupClass)) {}

  void AfterInjection() override;
  virtual void OnAfterInjection() {}

 private:
  std::string _popupClass;
};

template <class T>
class PopupButton : public NamedPopupButton {
 protected:
  PopupButton() : NamedPopupButton(TypeName<T>()) {}
};

}  // namespace ember
