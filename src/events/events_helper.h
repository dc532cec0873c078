/// What the systems and views of the live events share.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "economy/reward_type.h"
#include "engine/core/date_time.h"
#include "events/calendar/mini_event_data.h"

namespace ember {

class Contexts;
class IEventBehaviour;

class EventsHelper final {
 public:
  /// A new behaviour of the class that the entry names; null when there is no such class.
  static std::shared_ptr<IEventBehaviour> CreateEventBehaviour(const CalendarBaseEventHandler& offer);

  // The calendar and the saved states. These are defined in calendar/event_states.cpp.

  /// The calendar in play, or null.
  static std::shared_ptr<EventsCalendar> GetMiniEventCalendar(const Contexts& contexts);
  /// Attaches the calendar to the list, and returns that.
  static std::shared_ptr<MiniEventsListData> GetMiniEventData(std::shared_ptr<MiniEventsListData> list,
                                                              std::shared_ptr<EventsCalendar> calendar);

  /// The midnight that begins "day/month/year", on whichever clock the caller reads; nothing when there is no such day.
  static std::optional<DateTime> ParseRuStyle(std::string_view date);
  /// A name in any case, or a number. Anything else gives `LevelsPassing` and `Sling`.
  static CalendarEventType ParseType(std::string_view type);
  static RewardType ParseReward(std::string_view reward);

  /// Gives a state its entry's id, type, dates and products, and keeps its progress. Only a competition or an offer can
  /// come to expire earlier. With a bad date it gets only the id and the type, and the result is false.
  static bool SetMiniEventBasicData(MiniEventData& state, CalendarBaseEventHandler& entry);
  static std::shared_ptr<MiniEventData> CreateMiniEventData(CalendarBaseEventHandler& entry);
  static void SyncMiniEventsData(MiniEventData& state, CalendarBaseEventHandler& entry);
};

}  // namespace ember
