/// Asks whether to leave the level, which costs a life.
#pragma once

#include "puzzle/ui/popups/popup.h"

namespace ember {

class LocalizationWrapper;

class ExitConfirmPopup final : public Popup {
 public:
  Ref<LocalizationWrapper> Localization;
  Ref<UiText> Title;
  Ref<UiText> Description;
  Ref<UiText> ButtonText;

  /// Leaves the level and goes back to the town.
  void OnButtonClick();
  void OnCancelClick();

  /// Lists the actions "OnButtonClick" and "OnCancelClick".
  void Describe(Fields& fields) override;
};

}  // namespace ember
