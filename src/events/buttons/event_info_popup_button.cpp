/*
 * Opens the information popup of an event and passes it the state last set on the button. `Init`
 * has to come first, as a click does nothing until the button has its contexts.
 */
#include "events/buttons/event_info_popup_button.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "events/popups/event_info_popup.h"

namespace ember {

void EventInfoPopupButton::Describe(Fields& fields) {
  BaseButton::Describe(fields);
  fields("eventName", eventName);
  fields("popupInfoName", popupInfoName);
  fields("state", state);
  fields.Action("OnInfoButtonClick", this, &EventInfoPopupButton::OnInfoButtonClick);
}

void EventInfoPopupButton::Init(const std::string& event, Contexts& contexts) {
  if (event.empty()) return;
  eventName = event;
  // A repeated call only changes the event name; the button is injected and registered once.
  if (Entity) return;
  Inject(contexts);
  if (Entity) Entity->ReplaceButtonInstance(&GetNode());
}

void EventInfoPopupButton::OnInfoButtonClick() {
  if (!_contexts) return;
  _contexts->gameUI.CloseAllPopups();
  // The other popups are closed by now, even when this one turns out to be unknown.
  if (!_contexts->HasPopup(popupInfoName)) {
    EngineLog::Error("Popup entity is NULL: " + popupInfoName);
    return;
  }
  GameUIEntity& popup = _contexts->FindOrCreatePopup(popupInfoName);
  popup.SetOpen(true);
  if (!popup.hasInstance() || !popup.instance().value) return;
  // The state is set after opening, on the instance that the popup has by then.
  if (auto* info = dynamic_cast<EventInfoPopup*>(popup.instance().value.Get())) info->SetState(state);
}

}  // namespace ember
