/// The one general message box, with one button or two. Every scene has its own, as a part of "ui/root".
#pragma once

#include <string>

#include "ui/popups/scene_dialog.h"

namespace ember {

class UiText;

class MessageBoxPopup final : public SceneDialog {
 public:
  /// That of the active scene, or null.
  static MessageBoxPopup* GetInstanceMessageBox() { return FindInActiveScene<MessageBoxPopup>(); }
  static bool IsActive() { return IsShowing(GetInstanceMessageBox()); }

  /// Both take the place of a message that is showing, and return false when the active scene has no box.
  static bool ShowMessage(const std::string& title, const std::string& body, const std::string& button, Action onClose,
                          bool isCloseOnCLick);
  static bool ShowMessageTwoBtns(const std::string& title, const std::string& body, const std::string& button,
                                 const std::string& buttonCancel, Action onClose, Action onCloseCancel);

  Ref<UiText> TitleText;
  Ref<UiText> BodyText;
  Ref<UiText> BtnText;
  Ref<Node> ButtonCancel;
  Ref<UiText> BtnCancelText;

  void Describe(Fields& fields) override;

 private:
  static MessageBoxPopup* FindToShow();

  void Present(const std::string& title, const std::string& body, const std::string& button, bool canCancel);
};

}  // namespace ember
