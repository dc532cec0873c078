/*
 * Finds what belongs to an event id through the player data context, afresh on each call. The
 * state and the calendar entry come from one list, which may itself be absent.
 */
#include "events/behaviours/event_behaviour_lookup.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "events/calendar/mini_event_data.h"

namespace ember::event_lookup {
namespace {

// Null while the context has no list, which both lookups below pass on as null.
const MiniEventsListData* List() {
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  return player.hasMiniEventsListData() ? player.miniEventsListData().value.get() : nullptr;
}

}  // namespace

PlayerDataEntity* EntityOf(std::string_view id) {
  // The entity is fetched only once its id is known to exist.
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  return player.HasEventWithId(id) ? &player.GetEventById(id) : nullptr;
}

std::shared_ptr<MiniEventData> StateOf(std::string_view id) {
  const MiniEventsListData* list = List();
  return list ? list->GetEvent(id) : nullptr;
}

std::shared_ptr<CalendarBaseEventHandler> EntryOf(std::string_view id) {
  const MiniEventsListData* list = List();
  return list ? list->GetCalendarEvent(id) : nullptr;
}

}  // namespace ember::event_lookup
