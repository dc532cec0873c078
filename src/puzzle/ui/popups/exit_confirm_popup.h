/// Asks whether to leave the level, which costs a life, except while endless lives run: then it says nothing of a
/// life and shows their sign.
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
  /// The "-1" on the heart when leaving costs a life, and the sign of endless lives in its place when it does not.
  Ref<Node> LifeCost;
  Ref<Node> EndlessSign;

  static constexpr const char* kBodyKey = "GUI/match3_exit_body";
  static constexpr const char* kEndlessLivesBodyKey = "GUI/match3_exit_body_endless";

  /// Leaves the level and goes back to the town.
  void OnButtonClick();
  void OnCancelClick();

  /// Lists the actions "OnButtonClick" and "OnCancelClick".
  void Describe(Fields& fields) override;

 protected:
  void OnShow() override;
};

}  // namespace ember
