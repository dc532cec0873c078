/*
 * Puts the popup's class name on the entity before `OnAfterInjection` runs, so the flags of
 * `RequestPopup` have a popup to refer to.
 */
#include "ui/buttons/popup_button.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/data/field_types.h"

namespace ember {

void NamedPopupButton::Describe(Fields& fields) {
  BaseButton::Describe(fields);
  fields.Action("OnClick", this, &NamedPopupButton::OnClick);
}

void NamedPopupButton::AfterInjection() {
  BaseButton::AfterInjection();
  Entity->AddPopupReference(_popupClass);
  OnAfterInjection();
}

}  // namespace ember
