/*
 * Calls `Close` on its popup directly instead of setting open or close flags; an unset popup is
 * skipped.
 */
#include "ui/buttons/close_popup_button.h"

#include "engine/scene/scene_fields.h"
#include "ui/popups/base_popup.h"

namespace ember {

void ClosePopupButton::Describe(Fields& fields) {
  BaseButton::Describe(fields);
  fields("Popup", Popup);
}

void ClosePopupButton::ClickAction() {
  if (Popup) Popup->Close();
}

}  // namespace ember
