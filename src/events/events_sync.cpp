// Bringing the saved states and the event entities into line with the calendar in play.
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "events/behaviours/i_event_behaviour.h"
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"
#include "events/systems/events_controller_system.h"

namespace ember {
namespace {

/// Every entry gets a state, and a known one keeps its run. An entry whose dates are not days gets none, so that it
/// neither starts nor counts as expired until a calendar brings it in with good dates.
void SyncStates(MiniEventsListData& list, const EventsCalendar& calendar) {
  for (const std::shared_ptr<CalendarBaseEventHandler>& entry : calendar.GetAllEvents()) {
    if (const std::shared_ptr<MiniEventData> state = list.GetEvent(entry->id)) {
      EventsHelper::SyncMiniEventsData(*state, *entry);
      continue;
    }
    auto state = MiniEventData::Default();
    if (EventsHelper::SetMiniEventBasicData(*state, *entry)) list.info.push_back(std::move(state));
  }
}

/// A calendar from the server profile starts the events over: their buttons go, and each entity takes its run from the
/// saved state again at its next trigger.
void RefreshForServerCalendar(PlayerDataContext& player, EventsCalendar& calendar) {
  const EntityList<PlayerDataEntity> withBehaviour = player.Group(PlayerDataMatcher::EventBehaviour()).Entities();
  for (const std::shared_ptr<CalendarBaseEventHandler>& entry : calendar.GetAllEvents()) {
    if (const auto behaviour = EventsHelper::GetEventBehaviour(entry->id)) behaviour->ClearInterface(entry->id);
    for (PlayerDataEntity& entity : withBehaviour) {
      if (entity.hasEventHandler() && entity.eventHandler().value->id == entry->id && entity.hasEventTrackableData())
        entity.eventTrackableData().isRefresh = true;
    }
  }
  EventsControllerSystem::HardReset();
  calendar.FromServer = false;
}

void MarkEndedStates(const MiniEventsListData& list, const EventsCalendar& calendar) {
  for (const std::shared_ptr<MiniEventData>& state : list.info) {
    const double now = EventsHelper::MillisecondsSince1970(EventsHelper::EventNow(*state));
    if (now > state->ExpiredDate || state->FinishedCompletely) {
      state->FinishedCompletely = true;
    } else if (!calendar.GetEvent(state->Id)) {
      // Taken out of the calendar before its time: it sleeps until a calendar brings it back.
      state->etaTime = 0;
      state->etaWorkingTime = -1;
      state->SleepCooldownNow = true;
      if (const auto behaviour = EventsHelper::GetEventBehaviour(state->Id))
        behaviour->LiveCompletedForEvent(state->Id);
    }
  }
}

}  // namespace

void EventsHelper::SyncCalendarEvents(Contexts& contexts) {
  PlayerDataContext& player = contexts.playerData;
  const std::shared_ptr<EventsCalendar> calendar = GetMiniEventCalendar(contexts);
  if (!calendar) return;
  MiniEventsListData& list = *player.miniEventsListData().value;

  SyncStates(list, *calendar);
  if (calendar->FromServer) RefreshForServerCalendar(player, *calendar);
  MarkEndedStates(list, *calendar);
  player.ReplaceChangeEventsState(true);
}

PlayerDataEntity& EventsHelper::CreateEventEntity(Contexts& contexts, std::shared_ptr<CalendarBaseEventHandler> entry) {
  PlayerDataEntity& entity = contexts.playerData.Create(entry);
  const EventState snapshot = GetEventState(entry->id);
  // Replacing the tracked data has the activation system run the behaviour.
  entity.ReplaceEventTrackableData(LivesCooldownComponent::DataConst + TimeSpan::FromSeconds(snapshot.etaTime),
                                   snapshot.isStarted, snapshot.wasSuccessed, snapshot.specialCounter, false);
  SetEventState(entry->id, snapshot);
  return entity;
}

}  // namespace ember
