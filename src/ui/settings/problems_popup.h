/// The support form. It hands the player's mail program a letter with the problem, the device and the saved game.
#pragma once

#include <string>

#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class UiTextInput;

class ProblemsPopup final : public BasePopup {
 public:
  static std::string GetPlatformVersion();
  /// The saved files as they are stored. One that is missing is empty.
  static std::string GetAllLogs();

  void SendLogs();
  void BlockInput(bool block) { blockInputObj->SetActive(block); }

  void Describe(Fields& fields) override;

 private:
  void OnOpenAction() override;
  void OnCloseAction() override;
  void OnUpdate() override { ShowButtons(); }

  void ShowButtons();
  std::string EscapedBody(const std::string& userLine) const;

  Ref<UiTextInput> _tmpInputField;
  Ref<BaseButton> _sendButton;
  /// The grey stand-in for the send button.
  Ref<Node> DisableButtonObj;
  Ref<Node> blockInputObj;
  std::string _supportAddress;
};

}  // namespace ember
