/*
 * At each click finds the popup, lets `PopupAction` prepare it, and only then sets the open or
 * close flags. The first click looks it up by `PopupName`; later ones go by the reference kept on
 * the entity.
 */
#include "ui/buttons/common_popup_button.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/plugins_context.h"
#include "social/analytics/firebase_manager.h"
#include "ui/popups/base_popup.h"

namespace ember {

void CommonPopupButton::Describe(Fields& fields) {
  BaseButton::Describe(fields);
  fields("PopupName", PopupName);
  fields("Show", Show);
}

void CommonPopupButton::ClickAction() {
  if (Entity->hasPopupReference()) {
    PopupAction(*_contexts->FindOrCreatePopup(Entity->popupReference().value).instance().value);
  } else {
    BindToPopup();
  }
  // A default name loses its "Button", so this matches only a name that the template gives.
  if (Show && ButtonName == "CoinsTopPanelButton" && _contexts->plugins.hasFirebase()) {
    _contexts->plugins.firebase().value->BankOpen(BankOpenType::TopPanelClick);
  }
  RequestPopup(Show);
}

void CommonPopupButton::BindToPopup() {
  const GameUIEntity& popup = _contexts->FindOrCreatePopup(PopupName);
  if (!popup.hasInstance()) _contexts->FindOrCreatePopup(PopupName);
  BasePopup& view = *popup.instance().value;
  view.ButtonEntity = Entity;
  PopupAction(view);
  // From now on clicks take the other branch, which leaves `ButtonEntity` as it is.
  Entity->AddPopupReference(popup.name().value);
}

}  // namespace ember
