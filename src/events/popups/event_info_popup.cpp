/*
 * Shows one localized text picked by a state number, and leads back to the popup named in its
 * scene fields when its close control is pressed.
 */
#include "events/popups/event_info_popup.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_text.h"
#include "foundation/authoring_markers.h"
#include "foundation/text/localization_wrapper.h"

namespace ember {

void EventInfoPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("popupName", popupName);
  fields("descriptionTexts", descriptionTexts, LocalizationKeyAttribute{});
  fields("descriptionElement", descriptionElement);
  fields.Action("OnCloseButton", this, &EventInfoPopup::OnCloseButton);
}

// The state is an index into the keys: with three of them 0 to 2 are accepted, while -1 and 3
// change nothing. Without localization the key itself is shown.
void EventInfoPopup::SetState(int state) {
  if (state < 0 || state >= static_cast<int>(descriptionTexts.size()) || !descriptionElement || !_contexts) return;
  const Ref<LocalizationWrapper> texts = _contexts->Localization();
  const std::string& key = descriptionTexts[static_cast<std::size_t>(state)];
  descriptionElement->text = texts ? texts->GetText(key) : key;
}

// This popup closes even when the other one can't be opened.
void EventInfoPopup::OnCloseButton() {
  Close();
  OpenPopup();
}

void EventInfoPopup::OpenPopup() {
  // Checked before the lookup below, which could otherwise create an entity for an unknown name.
  if (!_contexts || !_contexts->HasPopup(popupName)) {
    EngineLog::Error("Popup entity is NULL: " + popupName);
    return;
  }
  _contexts->FindOrCreatePopup(popupName).SetOpen(true);
}

}  // namespace ember
