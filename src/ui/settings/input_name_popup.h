/// Asks for the name by which the story addresses the player. The first time it cannot be closed without one.
#pragma once

#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class ProfanityFilter;
class UiTextInput;

class InputNamePopup final : public BasePopup {
 public:
  Ref<UiTextInput> InputField;
  Ref<BaseButton> OkButton;
  Ref<BaseButton> CloseButton;
  /// A name must be longer than this.
  int MinNameLength = 3;
  Ref<Node> OkButtonObj;
  /// The grey stand-in for `OkButtonObj`.
  Ref<Node> DisableButtonObj;
  Ref<Node> CloseButtonObj;

  /// Ignores a name that is too short or holds a bad word.
  void OnOkClick();
  void OnCloseClick();

  void Describe(Fields& fields) override;

 private:
  void DoAwake() override;
  void OnOpenAction() override;
  void OnUpdate() override;

  void ShowButtons();
  void CheckStartGame();

  AssetRef<ProfanityFilter> _filter;
  bool autoStartInputField = true;
};

}  // namespace ember
