#include "events/events_helper.h"

namespace ember {

std::shared_ptr<IEventBehaviour> EventsHelper::CreateEventBehaviour(const CalendarBaseEventHandler& /*offer*/) {
  // TODO(#9): make the behaviour that `event_class_name` names, once there are any. [event behaviours]
  return nullptr;
}

}  // namespace ember
