/*
 * Shows a message in the active scene's box. Both static methods find the box, store the callbacks
 * through `Await` and then have `Present` fill in the texts and show it, so the callbacks are in
 * place before a button can be pressed.
 */
#include "ui/popups/message_box_popup.h"

#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void MessageBoxPopup::Describe(Fields& fields) {
  SceneDialog::Describe(fields);
  fields("TitleText", TitleText);
  fields("BodyText", BodyText);
  fields("BtnText", BtnText);
  fields("ButtonCancel", ButtonCancel);
  fields("BtnCancelText", BtnCancelText);
}

MessageBoxPopup* MessageBoxPopup::FindToShow() {
  MessageBoxPopup* box = GetInstanceMessageBox();
  // A missing box is just logged, and the callers return false without having taken the callbacks;
  // none of them will run then.
  if (!box) EngineLog::Warning("The active scene has no message box");
  return box;
}

bool MessageBoxPopup::ShowMessage(const std::string& title, const std::string& body, const std::string& button,
                                  Action onClose, bool isCloseOnCLick) {
  MessageBoxPopup* box = FindToShow();
  if (!box) return false;
  box->Await(std::move(onClose), nullptr, isCloseOnCLick);
  box->Present(title, body, button, false);
  return true;
}

bool MessageBoxPopup::ShowMessageTwoBtns(const std::string& title, const std::string& body, const std::string& button,
                                         const std::string& buttonCancel, Action onClose, Action onCloseCancel) {
  MessageBoxPopup* box = FindToShow();
  if (!box) return false;
  box->Await(std::move(onClose), std::move(onCloseCancel), true);
  // Written for two buttons alone. With one button the old caption stays, unseen, because
  // `Present` switches the cancel button off.
  box->BtnCancelText->text = buttonCancel;
  box->Present(title, body, button, true);
  return true;
}

void MessageBoxPopup::Present(const std::string& title, const std::string& body, const std::string& button,
                              bool canCancel) {
  TitleText->text = title;
  BodyText->text = body;
  BtnText->text = button;
  // Set on each showing, since the same box serves both kinds of message.
  ButtonCancel->SetActive(canCancel);
  Show();
}

}  // namespace ember
