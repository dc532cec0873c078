/*
 * Runs one callback when the close button is pressed, before `Close`, and another from
 * `OnCloseAction`, whichever way the popup was closed.
 */
#include "ui/popups/standard_popup.h"

#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"

namespace ember {

void StandardPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("CloseButton", CloseButton);
}

void StandardPopup::OnEnable() {
  if (CloseButton) CloseButton->clicked.Add(this, &StandardPopup::OnCloseButton);
}

void StandardPopup::OnDisable() {
  if (CloseButton) CloseButton->clicked.Remove(this, &StandardPopup::OnCloseButton);
}

void StandardPopup::OnCloseButton() {
  // The member is emptied before the call, so a new action that the callback stores there survives
  // for the next press.
  if (const auto action = std::exchange(OnCloseButtonClickAction, nullptr)) action();
  Close();
}

void StandardPopup::OnCloseAction() {
  BasePopup::OnCloseAction();
  if (const auto action = std::exchange(OnClosedAction, nullptr)) action();
}

}  // namespace ember
