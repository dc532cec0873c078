/// What the systems and views of the live events share.
#pragma once

#include <memory>

namespace ember {

class CalendarBaseEventHandler;
class IEventBehaviour;

class EventsHelper final {
 public:
  /// A new behaviour of the class that the entry names; null when there is no such class.
  static std::shared_ptr<IEventBehaviour> CreateEventBehaviour(const CalendarBaseEventHandler& offer);
};

}  // namespace ember
