// The live events of `PlayerDataContext`.
#include "ecs/contexts/player_data_context.h"
#include "engine/core/error.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/events_helper.h"

namespace ember {

// Throws for a null entry before any entity is made, so a failed call leaves nothing behind.
PlayerDataEntity& PlayerDataContext::Create(std::shared_ptr<CalendarBaseEventHandler> eventDescription) {
  if (!eventDescription) throw MissingError("A live event needs a calendar entry");
  PlayerDataEntity& event = CreateEntity();
  // Between `Init` and `TearDown` the event can be found by id from here on, while its other
  // components are still to come.
  event.AddEventHandler(eventDescription);
  event.AddEventTrackableData(LivesCooldownComponent::DataConst, false, false, 0, false);
  event.AddEventAutoStarted(false);
  // An event may end up without an `EventBehaviour`, so readers have to check for it.
  if (auto behaviour = EventsHelper::CreateEventBehaviour(*eventDescription))
    event.AddEventBehaviour(std::move(behaviour));
  return event;
}

void PlayerDataContext::Init() {
  _eventValue.Start<EventHandlerComponent>(Group(PlayerDataMatcher::EventHandler()), &CalendarBaseEventHandler::id);
}

PlayerDataEntity& PlayerDataContext::GetEventById(std::string_view id) const {
  // The cast holds because `Init` feeds the cache from this context's own group only.
  return static_cast<PlayerDataEntity&>(_eventValue.At(id, "No offer with id: "));
}

}  // namespace ember
