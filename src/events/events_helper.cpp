/*
 * Makes an entry's behaviour by its class name, which the calendar gives without the prefix that
 * is put before it here.
 */
#include "events/events_helper.h"

#include <string>

#include "events/behaviours/event_behaviour_types.h"
#include "events/calendar/calendar_event_handler.h"

namespace ember {

std::shared_ptr<IEventBehaviour> EventsHelper::CreateEventBehaviour(const CalendarBaseEventHandler& offer) {
  return EventBehaviourTypes::Create(std::string(EventBehaviourTypes::kNamePrefix) + offer.event_class_name);
}

}  // namespace ember
