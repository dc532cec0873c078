/*
 * Runs an event's button from its `eventId`. Enabling it calls `Initialize`, which has the event's
 * behaviour refresh the countdown; an override can go on to queue a showing of the saved record
 * for the next frame, which ends in its `ShowSavedState`. Opening a popup passes the id on to it,
 * so the id must be set before either path can work. The pulse is an endless tween that the button
 * owns and kills itself.
 */
#include "events/buttons/event_popup_button.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "events/behaviours/i_event_behaviour.h"
#include "events/calendar/mini_event_data.h"
#include "events/popups/event_popup_base.h"
#include "foundation/log.h"
#include "ui/hud/top_panel.h"

namespace ember {
namespace {

constexpr const char* kWasShowedSuffix = "_was_showed";

}  // namespace

void EventPopupButton::Describe(Fields& fields) {
  CommonPopupButton::Describe(fields);
  fields("eventImage", eventImage);
  fields("timerLabel", timerLabel);
  fields("eventId", eventId);
}

void EventPopupButton::OnEnable() { Initialize(); }

void EventPopupButton::Initialize() {
  // With no id or contexts yet this does nothing, so `Initialize` has to be called again once both
  // are set.
  if (eventId.empty() || !_contexts) return;
  PlayerDataContext& player = _contexts->playerData;
  if (!player.HasEventWithId(eventId)) return;
  PlayerDataEntity& event = player.GetEventById(eventId);
  if (event.hasEventBehaviour() && event.eventBehaviour().value) event.eventBehaviour().value->TimerUpdate(event);
}

void EventPopupButton::SetVisualState(int /*state*/) {}

void EventPopupButton::ShowSavedStateNextFrame(std::string missing) {
  // This stops every routine of the button, so two calls within one frame leave a single showing,
  // the later one.
  StopAllRoutines();
  StartRoutine(ShowSavedStateAfterAFrame(std::move(missing)));
}

// The text is taken by value because the routine resumes a frame later, when the caller's string
// may be gone.
Routine EventPopupButton::ShowSavedStateAfterAFrame(std::string missing) {
  co_await NextFrame{};
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  const std::shared_ptr<MiniEventData> data = player.hasMiniEventsListData() && player.miniEventsListData().value
                                                  ? player.miniEventsListData().value->GetEvent(eventId)
                                                  : nullptr;
  if (!data) {
    Log::MessageError(missing);
    co_return;
  }
  ShowSavedState(*data);
}

void EventPopupButton::ShowSavedState(const MiniEventData& /*data*/) {}

void EventPopupButton::StartPulseAnimation() {
  timerScaleSequence.Kill();
  pulseAnimationApplied = true;
  if (!timerLabel) return;
  Node& label = timerLabel->GetNode();
  // A killed pulse can leave the label at a size in between, so the new one starts from 1.
  label.SetLocalScale(1);
  // With the default times a round takes 1.5 seconds: one second up to 1.15, then half a second
  // back to 1.
  timerScaleSequence = TweenSequence(label)
                           .Append(Tweens::Scale(label, _newTimerScale, _scaleTimerTime))
                           .Append(Tweens::Scale(label, 1, _scaleTimerTime / 2))
                           .Endless();
}

bool EventPopupButton::IsShopTutorialRunning() const {
  if (!_contexts) return false;
  const Ref<TopPanel> panel = TopPanel::Of(*_contexts);
  return panel && panel->shopTutorActive;
}

void EventPopupButton::BeforeClickAction() {
  if (IsShopTutorialRunning() && Entity) Entity->SetOpen(false);
}

void EventPopupButton::ClickAction() {
  if (IsShopTutorialRunning()) return;
  CommonPopupButton::ClickAction();
}

void EventPopupButton::PopupAction(BasePopup& popup) {
  // A popup of another kind is left as it is, and nothing is recorded for it.
  auto* eventPopup = dynamic_cast<EventPopupBase*>(&popup);
  if (!eventPopup) return;
  popupReference = eventPopup;
  eventPopup->eventName = eventId;
  // For the id "spring" the key is "spring_was_showed".
  _contexts->playerData.SetIntValue(eventId + kWasShowedSuffix, 1);
}

void EventPopupButton::OnDestroyAction() {
  CommonPopupButton::OnDestroyAction();
  timerScaleSequence.Kill();
  // The event's next button takes the same name.
  Kill();
}

}  // namespace ember
