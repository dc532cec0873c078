/// A popup that only has to be closed. It makes no input blocker and stays where it is laid out.
#pragma once

#include <functional>

#include "ui/popups/base_popup.h"

namespace ember {

class UiButton;

class StandardPopup : public BasePopup {
 public:
  /// May be absent.
  Ref<UiButton> CloseButton;
  /// Each runs once and is then forgotten.
  std::function<void()> OnCloseButtonClickAction;
  std::function<void()> OnClosedAction;

  void Describe(Fields& fields) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnCloseAction() override;

 private:
  void OnCloseButton();
};

}  // namespace ember
