/*
 * Takes one calendar event from its opening to its success or expiry. `Execute` reads the event's
 * state and its tracking component and picks a step: open, resume or finish. Opening and resuming
 * enter the id in the shared list `_eventsWithStartedTimer` and write the countdown, which
 * `TimerUpdate` refreshes. `Success` and `TimerOver` alter the tracking component and replace it
 * with its own values, so that `Execute` runs again. `LiveCompletedForEvent` takes the id off the
 * list, removes the views and saves.
 */
#include "events/behaviours/base_event_behaviour.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/ui_text.h"
#include "events/behaviours/event_behaviour_lookup.h"
#include "events/buttons/event_popup_button.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/calendar/mini_event_data.h"
#include "events/events_helper.h"
#include "events/popups/event_popup_base.h"
#include "foundation/log.h"
#include "foundation/time/time_helper.h"
#include "social/analytics/firebase_manager.h"
#include "ui/popups/quiet_moment.h"

namespace ember {
namespace {

/// Below this, the button's countdown pulses.
constexpr TimeSpan kPulseBefore = TimeSpan::FromTicks(5 * TimeSpan::kTicksPerMinute);
// Both the zero point from which saved times are counted and the `etaTime` of an event that has
// not been opened.
constexpr DateTime kIdle = LivesCooldownComponent::DataConst;

DateTime ExpiryOf(const MiniEventData& state) { return kIdle + TimeSpan::FromMilliseconds(state.ExpiredDate); }

/// The working period's end when one is set, else the expiry.
DateTime CountdownEndOf(const MiniEventData& state) {
  // This field counts seconds, whereas `ExpiredDate` counts milliseconds: 60 here and 60000 there
  // are the same moment.
  if (state.etaWorkingTime > 0) return kIdle + TimeSpan::FromSeconds(state.etaWorkingTime);
  return ExpiryOf(state);
}

/// Writes the countdown into a view, and into the event's popup when that is open for this event. False when the view
/// has no label for it.
bool ShowCountdown(EventPopupButton& view, const std::string& eventId, const std::string& text) {
  if (!view.timerLabel) return false;
  view.timerLabel->text = text;
  const Ref<EventPopupBase>& popup = view.popupReference;
  if (popup && *EventsHelper::CurrentEventPopup == eventId && popup->timeLeftReference)
    popup->timeLeftReference->text = text;
  return true;
}

/// Takes a button or an indicator off the screen, with the popup that it opened when that is still open.
void DestroyView(const Ref<EventPopupButton>& view, bool closesPopup) {
  if (!view) return;
  // A reference into the view, so the popup has to be closed before the view is destroyed.
  const Ref<EventPopupBase>& popup = view->popupReference;
  if (closesPopup && popup && popup->Entity && popup->Entity->isOpen()) {
    Log::Message("Close Event Popup");
    popup->Close();
    popup->WaitClose();
  }
  view->Kill();
  view->GetNode().Destroy();
}

bool IsTicking(const std::string& eventId) {
  const std::vector<std::string>& ticking = *BaseEventBehaviour::_eventsWithStartedTimer;
  return std::ranges::find(ticking, eventId) != ticking.end();
}

// Changes no value: the replacement itself is what sets off `Execute`, which writing to a field in
// place does not. The values are copied first, so the arguments do not point into the component
// being replaced.
void ReplaceWithOwnValues(PlayerDataEntity& entity) {
  const EventTrackableDataComponent tracked = entity.eventTrackableData();
  entity.ReplaceEventTrackableData(tracked.etaTime, tracked.isStarted, tracked.wasSuccesed, tracked.specialCounter,
                                   tracked.isRefresh);
}

}  // namespace

void BaseEventBehaviour::SetOfferID(const std::string& id) { _eventID = id; }

bool BaseEventBehaviour::CheckConditions() { return true; }

void BaseEventBehaviour::LevelChanged() {}
void BaseEventBehaviour::LevelCompleted() {}
void BaseEventBehaviour::LevelFailed() {}
// Leaves `LastGrade` as it is, so with this version `PayReachedGrades` stops after one call.
void BaseEventBehaviour::GiveReward() {}
void BaseEventBehaviour::DoContinueAfterSleep() {}
void BaseEventBehaviour::DoSleep() {}
void BaseEventBehaviour::DoStartEvent() {}
void BaseEventBehaviour::DoContinueStartedEvent() {}
void BaseEventBehaviour::DoSuccessEvent() {}
void BaseEventBehaviour::DoExpired() {}

void BaseEventBehaviour::Execute(PlayerDataEntity& entity) {
  _eventID = entity.eventHandler().value->id;
  const std::shared_ptr<MiniEventData> state = event_lookup::StateOf(_eventID);
  if (!state) {
    // Without a state there is nothing to resume, so what is left of the event on the screen is
    // cleared away.
    LiveCompletedForEvent(_eventID);
    return;
  }
  // A sleeping event keeps its views and its tracking as they are.
  if (state->SleepCooldownNow) return;
  const std::shared_ptr<CalendarBaseEventHandler> entry = event_lookup::EntryOf(_eventID);
  if (entry && entry->destroy_forever == 1) {
    state->FinishedCompletely = true;
    return;
  }

  const EventTrackableDataComponent tracked = entity.eventTrackableData();
  if (!tracked.isStarted) return;
  const bool rightSide = state->Type == CalendarEventType::Offer;

  // The order matters. An opened event that has neither succeeded nor finished is resumed; one
  // still at `kIdle` without a button is opened; what remains is finished if it is marked as
  // succeeded.
  if (tracked.etaTime != kIdle && !tracked.wasSuccesed && !state->FinishedCompletely) {
    ResumeStartedEvent(entity, *state, rightSide);
  } else if (!entity.hasEventButton() && tracked.etaTime == kIdle) {
    OpenNewEvent(entity, rightSide);
  } else if (tracked.isStarted && tracked.wasSuccesed) {
    EventsHelper::RegisterCompleteEvent(DateTime::LocalNow());
    SuccessEvent(entity);
    DoSuccessEvent();
  }
}

void BaseEventBehaviour::ResumeStartedEvent(PlayerDataEntity& entity, const MiniEventData& state, bool rightSide) {
  if (!CheckPopup()) return;
  // Uses the expiry and not `CountdownEndOf`, so the end of a working period brings the countdown
  // to zero without completing the event here. Exactly zero time left counts as expired.
  if (ExpiryOf(state) - EventsHelper::EventNow(state) <= TimeSpan{}) {
    LiveCompletedForEvent(_eventID);
    return;
  }
  // Resuming can run many times, so each part is added only where it is missing.
  if (!entity.hasEventIsActive()) entity.AddEventIsActive(true);
  if (!entity.hasEventButton()) EventsHelper::CreateEventButton(Contexts::sharedInstance(), _eventID, rightSide);
  // An id on the list has been started or continued already, which keeps the hook below from
  // running again until `LiveCompletedForEvent` removes the id.
  if (IsTicking(_eventID)) return;
  DoContinueStartedEvent();
  StartEventRegister(_eventID);
}

void BaseEventBehaviour::OpenNewEvent(PlayerDataEntity& entity, bool rightSide) {
  if (!CheckPopup()) return;
  if (!entity.hasEventIsActive()) entity.AddEventIsActive(true);
  EventsHelper::CreateEventButton(Contexts::sharedInstance(), _eventID, rightSide);
  // In place, so that the start does not run this again.
  entity.eventTrackableData().etaTime = entity.eventHandler().value->expired;
  StartEventRegister(_eventID);
  const EventTrackableDataComponent now = entity.eventTrackableData();
  // The time is saved as seconds from `kIdle`, so an end one hour after it is saved as 3600. The
  // calls that close an event pass -1 instead.
  EventsHelper::SaveEventState(_eventID, (now.etaTime - kIdle).TotalSeconds(), now.isStarted, now.wasSuccesed, 0,
                               now.isRefresh);
  if (FirebaseManager* analytics = Analytics()) analytics->EventStart(_eventID);
  DoStartEvent();
}

// Works from the id alone and looks up entity and state anew, so it does nothing for an event that
// has lost either.
void BaseEventBehaviour::SetTimeForEvent(const std::string& eventId) {
  PlayerDataEntity* entity = event_lookup::EntityOf(eventId);
  const std::shared_ptr<MiniEventData> state = event_lookup::StateOf(eventId);
  if (!entity || !state) return;
  const TimeSpan remaining = CountdownEndOf(*state) - EventsHelper::EventNow(*state);
  const std::string text = TimeHelper::FormattedDate(remaining);

  if (entity->hasEventButton()) {
    const Ref<EventPopupButton> button = entity->eventButton().value;
    if (button) {
      // A button without a label ends the update, before the pulse and the indicator.
      if (!ShowCountdown(*button, eventId, text)) return;
      // With 4:59 left the pulse starts, with exactly 5:00 it does not. Time that has run out is
      // below the limit too.
      if (remaining < kPulseBefore && !button->pulseAnimationApplied) button->StartPulseAnimation();
    }
  }
  if (entity->hasEventIndicator()) {
    const Ref<EventPopupButton> indicator = entity->eventIndicator().value;
    if (indicator) ShowCountdown(*indicator, eventId, text);
  }
}

void BaseEventBehaviour::TimerUpdate(PlayerDataEntity& /*entity*/) { SetTimeForEvent(_eventID); }

// Registering twice keeps a single entry. The countdown is written at once, so the label need not
// wait for the next update.
void BaseEventBehaviour::StartEventRegister(const std::string& eventId) {
  if (!IsTicking(eventId)) _eventsWithStartedTimer->push_back(eventId);
  SetTimeForEvent(eventId);
}

void BaseEventBehaviour::LiveCompletedForEvent(const std::string& eventId) {
  // Done before the entity is looked up, so the id leaves the list even when the entity is gone.
  std::erase(*_eventsWithStartedTimer, eventId);
  PlayerDataEntity* entity = event_lookup::EntityOf(eventId);
  if (!entity) return;
  if (entity->hasEventIsActive()) entity->RemoveEventIsActive();
  Log::Message("EVENT COMPLETED,  ID = " + eventId);
  ClearInterface(eventId);
  // The flags are saved as they stand, so a success recorded earlier is kept while the time
  // becomes -1.
  const EventTrackableDataComponent tracked = entity->eventTrackableData();
  EventsHelper::SaveEventState(eventId, -1, tracked.isStarted, tracked.wasSuccesed, tracked.specialCounter,
                               tracked.isRefresh);
  Contexts::sharedInstance().playerData.Save(DataTypes::Events | DataTypes::Resources);
}

// Each view is destroyed before its component is removed, because the component holds the
// reference to it. Only the button closes its popup. With nothing to remove this does nothing, so
// it can be repeated.
void BaseEventBehaviour::ClearInterface(const std::string& eventId) {
  PlayerDataEntity* entity = event_lookup::EntityOf(eventId);
  if (!entity) return;
  if (entity->hasEventButton()) {
    DestroyView(entity->eventButton().value, true);
    entity->RemoveEventButton();
  }
  if (entity->hasEventIndicator()) {
    DestroyView(entity->eventIndicator().value, false);
    entity->RemoveEventIndicator();
  }
}

void BaseEventBehaviour::Progress() {
  const std::shared_ptr<MiniEventData> state = event_lookup::StateOf(_eventID);
  if (!state) return;
  GiveReward();
  // `Grade` counts the grades reached: with three products, grade 3 is the last and ends the event
  // in success.
  if (state->Grade >= std::ssize(state->products)) Success();
}

void BaseEventBehaviour::Success() {
  if (_eventID.empty()) return;
  PlayerDataEntity* entity = event_lookup::EntityOf(_eventID);
  const std::shared_ptr<MiniEventData> state = event_lookup::StateOf(_eventID);
  if (!entity || !state) return;
  // A second press after the success, while the event sleeps or is over, must not end it for good.
  if (state->SleepCooldownNow || state->FinishedCompletely) return;
  // Grades are paid before the success is recorded, because the replacement below leads to
  // `SuccessEvent`, which marks the event as finished and takes down its views.
  PayReachedGrades(*state);
  EventTrackableDataComponent& tracked = entity->eventTrackableData();
  tracked.wasSuccesed = true;
  EventsHelper::SaveEventState(_eventID, -1, tracked.isStarted, true, 0, tracked.isRefresh);
  // `Execute` now finds `wasSuccesed` set, which bars the way to resuming.
  ReplaceWithOwnValues(*entity);
}

void BaseEventBehaviour::PayReachedGrades(const MiniEventData& state) {
  // Each call pays one grade; one that pays nothing ends the loop.
  for (int paid = state.LastGrade; state.LastGrade < state.Grade; paid = state.LastGrade) {
    // Has to advance `LastGrade` on the very object that `state` refers to, since the loop reads
    // it again. From a `LastGrade` of 1 and a `Grade` of 3, paying one grade at a time takes two
    // calls.
    GiveReward();
    if (state.LastGrade == paid) break;
  }
}

// The counterpart of `Success` for time that has run out: it clears the flag and pays no grades.
// `DoExpired` comes last, when the new state is already saved and replaced.
void BaseEventBehaviour::TimerOver() {
  if (_eventID.empty()) return;
  PlayerDataEntity* entity = event_lookup::EntityOf(_eventID);
  if (!entity) return;
  EventTrackableDataComponent& tracked = entity->eventTrackableData();
  tracked.wasSuccesed = false;
  EventsHelper::SaveEventState(_eventID, -1, tracked.isStarted, false, 0, tracked.isRefresh);
  ReplaceWithOwnValues(*entity);
  DoExpired();
}

void BaseEventBehaviour::SuccessEvent(PlayerDataEntity& entity) {
  const std::string id = entity.eventHandler().value->id;
  // Marked first, so that neither `Success` nor the resuming branch of `Execute` takes the event
  // up again. The clearing below happens even without a state.
  if (const std::shared_ptr<MiniEventData> state = event_lookup::StateOf(id)) state->FinishedCompletely = true;
  LiveCompletedForEvent(id);
}

// Guards both opening and resuming, so an event without a known popup gets no button. An entry
// that names no popup is looked up under its own id.
bool BaseEventBehaviour::CheckPopup() const {
  const std::shared_ptr<CalendarBaseEventHandler> entry = event_lookup::EntryOf(_eventID);
  if (!entry) {
    Log::MessageImportant("BaseEventBehaviour doesn't have popup - 1");
    return false;
  }
  const std::string& name = entry->popup_prefab_name.empty() ? entry->id : entry->popup_prefab_name;
  if (Contexts::sharedInstance().HasPopup(name)) return true;
  Log::MessageImportant("BaseEventBehaviour doesn't have popup - 2");
  return false;
}

bool BaseEventBehaviour::IsCanShowPopup() const { return QuietMoment::IsQuiet(Contexts::sharedInstance()); }

void BaseEventBehaviour::ResetProgress() {
  const std::shared_ptr<MiniEventData> state = event_lookup::StateOf(_eventID);
  if (!state) return;
  state->CurrentValue = 0;
  state->Grade = 0;
  // Must go back together with `Grade`: a `LastGrade` left at 3 would keep new grades 1 to 3 from
  // being paid.
  state->LastGrade = 0;
  EventsHelper::CreateEventEntity(state);
}

// Counts the level and works out the grade from the new value, but pays nothing; that is left to
// `Progress` and `Success`. Without analytics the level still counts.
void BaseEventBehaviour::CountWonLevel() {
  const std::shared_ptr<MiniEventData> state = event_lookup::StateOf(_eventID);
  if (!state) return;
  ++state->CurrentValue;
  state->CalculateGrade();
  if (FirebaseManager* analytics = Analytics()) analytics->EventProgress(_eventID, state->CurrentValue);
  EventsHelper::CreateEventEntity(state);
}

}  // namespace ember
