/*
 * Answers a newly set or replaced events list in two steps: the saved states are synchronised with
 * the calendar, then each state that has a calendar entry is matched to a player entity by id. The
 * states come first because the entities are made from them. Nothing happens, not even a save,
 * while there is no calendar.
 */
#include "events/systems/events_calendar_system.h"

#include "ecs/contexts.h"
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"

namespace ember {

EventsCalendarSystem::EventsCalendarSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::MiniEventsListData()), _contexts(contexts) {}

void EventsCalendarSystem::Initialize() {
  PlayerDataContext& player = _contexts.playerData;
  // Replaced by itself: the value stays, but the replacement sets off the reaction for a list that
  // was there already.
  if (player.hasMiniEventsListData()) player.ReplaceMiniEventsListData(player.miniEventsListData().value);
}

void EventsCalendarSystem::React(const EntityList<PlayerDataEntity>& /*entities*/) {
  if (!EventsHelper::GetMiniEventCalendar(_contexts)) return;
  EventsHelper::SyncCalendarEvents(_contexts);
  SyncEventEntities();
  _contexts.playerData.Save(DataTypes::Events);
}

void EventsCalendarSystem::SyncEventEntities() {
  PlayerDataContext& player = _contexts.playerData;
  const std::shared_ptr<MiniEventsListData> list = player.miniEventsListData().value;
  const EntityList<PlayerDataEntity> existing = player.Group(PlayerDataMatcher::EventHandler()).Entities();
  // By index: making an entity runs nothing that adds states, but the list is not walked by iterator all the same.
  for (std::size_t index = 0; index < list->info.size(); ++index) {
    const std::shared_ptr<CalendarBaseEventHandler> entry = list->GetCalendarEvent(list->info[index]->Id);
    if (!entry) continue;
    PlayerDataEntity* known = nullptr;
    for (PlayerDataEntity& entity : existing) {
      if (entity.eventHandler().value->id == entry->id) known = &entity;
    }
    if (known) {
      // The entity keeps its other components, such as its tracked run.
      known->ReplaceEventHandler(entry);
    } else {
      EventsHelper::CreateEventEntity(_contexts, entry);
    }
  }
}

}  // namespace ember
