/*
 * Ties a popup to one event through `eventName`, which has to be set before the popup opens.
 * Opening records that id as the current event popup and has the event's behaviour refresh its
 * timer. The frame update then links the popup to the event's button if that has no popup yet, and
 * counts down a delayed close. Controls reach the behaviour by a fresh lookup on each press, so an
 * event without one is skipped.
 */
#include "events/popups/event_popup_base.h"

#include "app/loading/scene_names.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/ui_text.h"
#include "events/behaviours/i_event_behaviour.h"
#include "events/buttons/event_popup_button.h"
#include "events/calendar/mini_event_data.h"
#include "events/events_helper.h"
#include "ui/buttons/base_button.h"

namespace ember {

std::shared_ptr<IEventBehaviour> EventPopupBase::GetEventBehaviour(std::string_view id) {
  return EventsHelper::GetEventBehaviour(id);
}

void EventPopupBase::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("timeLeftReference", timeLeftReference);
  fields("eventName", eventName);
  fields.Action("EventSuccessed", this, &EventPopupBase::EventSuccessed);
  fields.Action("EventProgress", this, &EventPopupBase::EventProgress);
}

// The behaviour succeeds before the popup starts to close. Without a behaviour the popup still
// closes.
void EventPopupBase::EventSuccessed() {
  if (const std::shared_ptr<IEventBehaviour> behaviour = GetEventBehaviour(eventName)) behaviour->Success();
  Close();
}

// Unlike a success, this leaves the popup open.
void EventPopupBase::EventProgress() {
  if (const std::shared_ptr<IEventBehaviour> behaviour = GetEventBehaviour(eventName)) behaviour->Progress();
}

// A second call while one close is pending starts the half second again rather than adding another
// close.
void EventPopupBase::WaitClose() {
  _waitTime = kWaitCloseSeconds;
  _waitClose = true;
}

// The automatic-open flag and the current id are written before the checks below, so they change
// even for a popup whose event has no entity.
void EventPopupBase::OnOpenAction() {
  BasePopup::OnOpenAction();
  *IsAutoOpen = false;
  *EventsHelper::CurrentEventPopup = eventName;
  PlayerDataContext& player = _contexts->playerData;
  if (eventName.empty() || !player.HasEventWithId(eventName)) return;
  PlayerDataEntity& event = player.GetEventById(eventName);
  // The labels are current from the first frame on.
  if (event.hasEventBehaviour() && event.eventBehaviour().value) event.eventBehaviour().value->TimerUpdate(event);
}

std::shared_ptr<MiniEventData> EventPopupBase::GetEventData() const {
  const PlayerDataContext& player = _contexts->playerData;
  if (eventName.empty() || !player.hasMiniEventsListData() || !player.miniEventsListData().value) return nullptr;
  return player.miniEventsListData().value->GetEvent(eventName);
}

// While buttons are blocked the popup doesn't even close. With the match scene already loaded it
// closes and nothing more.
void EventPopupBase::PlayNextLevel() {
  if (_contexts->GlobalButtonsBlocking) return;
  Close();
  if (Scenes().Find(SceneNames::Match3)) return;
  GameUIContext& ui = _contexts->gameUI;
  // This popup is still open until its close is served.
  const int open = ui.Group(GameUIMatcher::AllOf(GameUIMatcher::Instance(), GameUIMatcher::Open())).Count();
  // A count of 1 is therefore this popup alone; with another one open it is 2, and the play button
  // is not pressed.
  if (open != 1 || !ui.hasPlayMatch3Button() || !ui.playMatch3Button().value) return;
  GameUIEntity& play = *ui.playMatch3Button().value;
  if (!play.hasButtonInstance() || !play.buttonInstance().value) return;
  if (BaseButton* button = play.buttonInstance().value->Get<BaseButton>()) button->OnClick();
}

// Tried on each frame, but it acts only while this popup is open and is the current one. A button
// that already refers to a popup keeps it, so the link is made once.
void EventPopupBase::TakeCountdownFromNewButton() {
  if (eventName.empty() || *EventsHelper::CurrentEventPopup != eventName || !Entity || !Entity->isOpen()) return;
  PlayerDataContext& player = _contexts->playerData;
  if (!player.HasEventWithId(eventName)) return;
  PlayerDataEntity& event = player.GetEventById(eventName);
  if (!event.hasEventButton() || !event.eventButton().value) return;
  EventPopupButton& button = *event.eventButton().value;
  if (button.popupReference) return;
  button.popupReference = this;
  // Run after the link is set, so that the update already finds this popup on the button.
  if (event.hasEventBehaviour() && event.eventBehaviour().value) event.eventBehaviour().value->TimerUpdate(event);
}

// The button is looked for first, since the return below ends most frames. The delay closes once
// it falls below zero: frames of 0.2 s take 0.5 to 0.3, 0.1 and -0.1, so the third one closes.
void EventPopupBase::OnUpdate() {
  TakeCountdownFromNewButton();
  if (!_waitClose) return;
  _waitTime -= GameTime::Delta();
  if (_waitTime >= 0) return;
  // Cleared first, so that the following frames don't close the popup again.
  _waitClose = false;
  Close();
}

}  // namespace ember
