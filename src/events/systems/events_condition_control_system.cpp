/*
 * Turns each trigger into a routine that waits for the story, rearms the event's tracked data and,
 * if that asks for it, polls until the event's popup has opened by itself or no longer qualifies.
 * The tracked data is the link to the behaviours: replacing it makes the activation system run
 * them. The routines share the list of ids under way and one flag for the pause after a popup, so
 * both must be released again. Each routine checks that the system still exists after it has
 * waited.
 */
#include "events/systems/events_condition_control_system.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/routines/waits.h"
#include "events/behaviours/base_event_behaviour.h"
#include "events/calendar/events_calendar.h"
#include "events/calendar/mini_event_data.h"
#include "events/events_helper.h"
#include "events/popups/event_popup_base.h"
#include "foundation/coroutine_helper.h"
#include "ui/popups/quiet_moment.h"

namespace ember {
namespace {

constexpr float kPollSeconds = 1;
/// After a popup has opened by itself, before the next may.
constexpr float kAfterAutoStartSeconds = 5;
/// Present once the player has opened the event's popup from its button.
constexpr const char* kWasShowedSuffix = "_was_showed";

const std::string& IdOf(const PlayerDataEntity& event) { return event.eventHandler().value->id; }

// Replaced rather than written in place, since a write in place would not set off the activation
// system.
void ReplaceTracked(PlayerDataEntity& event, DateTime etaTime, bool isStarted, bool wasSuccesed, int specialCounter) {
  event.ReplaceEventTrackableData(etaTime, isStarted, wasSuccesed, specialCounter, false);
}

}  // namespace

EventsConditionControlSystem::EventsConditionControlSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::EventsTrigger()),
      _contexts(contexts),
      _eventsEntities(contexts.playerData.Group(PlayerDataMatcher::EventHandler())) {}

void EventsConditionControlSystem::React(const EntityList<PlayerDataEntity>& entities) {
  for (PlayerDataEntity& trigger : entities) {
    if (!trigger.hasEventsTrigger() || !trigger.eventsTrigger().value) continue;
    const std::shared_ptr<MiniEventData>& state = trigger.eventsTrigger().value;
    if (std::ranges::find(_routineEvents, state->Id) != _routineEvents.end()) continue;
    // Noted before the routine starts, so that a second trigger for the id in the same batch is
    // dropped too.
    _routineEvents.push_back(state->Id);
    CoroutineHelper::Instance().StartRoutine(TryToAddEvent(this, state));
  }
  for (PlayerDataEntity& trigger : entities) trigger.Destroy();
}

// The result tells whether the list holds anything at the end, so callers pass an empty one to
// learn about the calendar's events alone.
bool EventsConditionControlSystem::CheckForActiveEvents(std::vector<std::string>& events) const {
  const std::shared_ptr<EventsCalendar> calendar = EventsHelper::GetMiniEventCalendar(_contexts);
  if (calendar) {
    const std::vector<std::string>& ticking = *BaseEventBehaviour::_eventsWithStartedTimer;
    for (const std::shared_ptr<CalendarBaseEventHandler>& entry : calendar->GetAllEvents()) {
      if (std::ranges::find(ticking, entry->id) != ticking.end()) events.push_back(entry->id);
    }
  }
  return !events.empty();
}

void EventsConditionControlSystem::RemoveFromRoutineEvent(const std::string& id) { std::erase(_routineEvents, id); }

// Without a quest director nothing counts as waiting, so events are not held back.
bool EventsConditionControlSystem::StoryHasTasksWaiting() const {
  const QuestsContext& quests = _contexts.quests;
  if (!quests.hasQuestDirector()) return false;
  const QuestsEntity& director = *quests.questDirectorEntity();
  return director.hasScheduledTasks() && !director.scheduledTasks().value.empty();
}

Routine EventsConditionControlSystem::TryToAddEvent(Ref<EventsConditionControlSystem> self,
                                                    std::shared_ptr<MiniEventData> state) {
  const std::string id = state->Id;
  const auto hasEntity = [&] {
    const EntityList<PlayerDataEntity> events = self->_eventsEntities.Entities();
    return std::ranges::any_of(events, [&](const PlayerDataEntity& event) { return IdOf(event) == id; });
  };
  if (hasEntity()) {
    while (self && self->StoryHasTasksWaiting()) co_await Seconds{kPollSeconds};
    if (self && self->Rearm(id)) co_await TryToShowCoroutine(self, id);
  }
  if (self) self->RemoveFromRoutineEvent(id);
}

// An event whose countdown runs is replaced with its own values and gives false; a refreshed one
// gets its saved run back and gives true; one that is started already gives false; any other is
// started afresh, with its counter kept, and gives true.
bool EventsConditionControlSystem::Rearm(const std::string& id) {
  std::vector<std::string> ticking;
  PlayerDataContext& player = _contexts.playerData;
  if (CheckForActiveEvents(ticking) && !id.empty() && std::ranges::find(ticking, id) != ticking.end()) {
    // Its countdown runs already: its behaviour only runs once more.
    if (player.HasEventWithId(id)) {
      PlayerDataEntity& event = player.GetEventById(id);
      // A copy, because the component it is read from is the one being replaced.
      const EventTrackableDataComponent tracked = event.eventTrackableData();
      ReplaceTracked(event, tracked.etaTime, tracked.isStarted, tracked.wasSuccesed, tracked.specialCounter);
    }
    return false;
  }
  if (!player.HasEventWithId(id)) return false;

  PlayerDataEntity& event = player.GetEventById(id);
  EventTrackableDataComponent& tracked = event.eventTrackableData();
  if (tracked.isRefresh) {
    // After a calendar from the server: the run that was saved.
    tracked.isRefresh = false;
    // The saved end is in seconds from the clock's constant: 3600 puts it one hour after that.
    const EventsHelper::EventState saved = EventsHelper::GetEventState(id);
    ReplaceTracked(event, LivesCooldownComponent::DataConst + TimeSpan::FromSeconds(saved.etaTime), saved.isStarted,
                   saved.wasSuccessed, saved.specialCounter);
  } else if (tracked.isStarted) {
    return false;
  } else {
    ReplaceTracked(event, LivesCooldownComponent::DataConst, true, false, tracked.specialCounter);
  }
  return true;
}

// For an event that can open at once, the first pass opens it and sets the flag, five seconds
// later the flag is cleared, and on the next frame the event no longer qualifies, so the loop
// ends.
Routine EventsConditionControlSystem::TryToShowCoroutine(Ref<EventsConditionControlSystem> self, std::string id) {
  bool isActive = true;
  while (isActive && self) {
    if (!QuietMoment::IsQuiet(self->_contexts)) {
      co_await Seconds{kPollSeconds};
      continue;
    }
    const bool isWaiting = self->TryAutoStart(id);
    // The flag may come from another event's routine; this one then sits out the pause as well
    // before it tries again.
    if (self->_autoStartedDuringIteration) {
      co_await Seconds{kAfterAutoStartSeconds};
      if (!self) break;
      self->_autoStartedDuringIteration = false;
    } else if (!isWaiting) {
      isActive = false;
    }
    // Gives up the frame, so that an event still waiting does not keep the loop spinning.
    co_await NextFrame{};
  }
  if (self) self->_isShowing = false;
}

bool EventsConditionControlSystem::TryAutoStart(const std::string& id) {
  PlayerDataContext& player = _contexts.playerData;
  bool isWaiting = false;
  for (PlayerDataEntity& event : _eventsEntities.Entities()) {
    const CalendarBaseEventHandler& entry = *event.eventHandler().value;
    const bool qualifies = entry.id == id && event.hasEventTrackableData() && event.eventTrackableData().isStarted &&
                           entry.auto_start == 1 && event.hasEventAutoStarted() &&
                           !event.eventAutoStarted().wasAutoStarted;
    if (!qualifies) continue;
    // Once opened from its button, it never opens by itself.
    if (player.HasKey(id + kWasShowedSuffix)) continue;
    // Set before the checks below, so that an event that is merely held up for now keeps its
    // routine.
    isWaiting = true;
    if (_autoStartedDuringIteration) continue;
    if (!QuietMoment::IsQuiet(_contexts)) continue;
    OpenByItself(event);
    _autoStartedDuringIteration = true;
    break;
  }
  return isWaiting;
}

void EventsConditionControlSystem::OpenByItself(PlayerDataEntity& event) {
  const CalendarBaseEventHandler& entry = *event.eventHandler().value;
  *EventPopupBase::IsAutoOpen = true;
  _isShowing = true;
  if (!entry.popup_prefab_name.empty() && _contexts.HasPopup(entry.popup_prefab_name)) {
    GameUIEntity& popup = _contexts.FindOrCreatePopup(entry.popup_prefab_name);
    if (popup.hasInstance() && popup.instance().value) {
      if (auto* view = dynamic_cast<EventPopupBase*>(popup.instance().value.Get())) view->eventName = entry.id;
      popup.SetClose(false);
      QuietMoment::TryOpen(_contexts, popup);
    }
  }
  // Marked even when no popup could be found or opened, so the event is not tried again.
  event.ReplaceEventAutoStarted(true);
}

}  // namespace ember
