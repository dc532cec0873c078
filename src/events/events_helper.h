/// What the systems and views of the live events share.
///
/// The event clock: an event whose saved state `IsUTC` runs on the game clock, counted from 1970-01-01 UTC; every
/// other one on the device's local clock, counted from 1970-01-01 of local time as if that were UTC. The saved start
/// and expiry are milliseconds on that scale, the ends of sleeps and working periods seconds.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "economy/reward_type.h"
#include "engine/core/date_time.h"
#include "engine/core/run_local.h"
#include "events/calendar/mini_event_data.h"

namespace ember {

class Contexts;
class IEventBehaviour;
class PlayerDataEntity;

class EventsHelper final {
 public:
  /// What the saved state of an event says about its run, as the behaviours and the event entities see it.
  struct EventState {
    /// In seconds on the event's clock.
    double etaTime = 0;
    bool isStarted = false;
    bool wasSuccessed = false;
    int specialCounter = 0;
    bool isRefreshed = false;
  };

  /// The id of the event whose popup was opened last; its button copies the countdown into that popup.
  static inline RunLocal<std::string> CurrentEventPopup;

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

  /// Brings the saved states into line with the calendar in play, and has the controller check every event again.
  static void SyncCalendarEvents(Contexts& contexts);
  /// The entity of one calendar entry, with its saved run and its behaviour.
  static PlayerDataEntity& CreateEventEntity(Contexts& contexts, std::shared_ptr<CalendarBaseEventHandler> entry);
  /// Asks for the events to be saved, on behalf of a state that has changed.
  static void CreateEventEntity(std::shared_ptr<MiniEventData> state);
  /// Of the entity whose entry has that id; null when there is none.
  static std::shared_ptr<IEventBehaviour> GetEventBehaviour(std::string_view id);

  /// All zero and false for an event without a saved state.
  static EventState GetEventState(std::string_view id);
  /// Writes the end, the counter and the success; a success also finishes the event for good, and is never undone
  /// here. Nothing for an event without a saved state.
  static void SetEventState(std::string_view id, const EventState& snapshot);
  static void SaveEventState(std::string_view id, double etaTime, bool started, bool success, int specialCounter,
                             bool refreshed);
  /// Keeps the latest end of a working period, which the start conditions count hours from.
  static void RegisterCompleteEvent(DateTime end);
  /// The game clock.
  static DateTime GetUTCTime();
  /// Now, on the event's clock.
  static DateTime EventNow(const MiniEventData& state);
  /// A moment as the saved states write it: milliseconds from 1970 on the scale that the moment was read on.
  static double MillisecondsSince1970(DateTime moment);

  // The event's views. These are defined in events_helper_interface.cpp.

  /// The event's button in the top panel, on the right for an offer; nothing when its entry names no template. It is
  /// named after the event, with "_button".
  static void CreateEventButton(Contexts& contexts, std::string_view eventId, bool rightSide);
  /// The same in the right panel, named with "_indicator"; it replaces an earlier one.
  static void CreateEventIndicator(Contexts& contexts, std::string_view eventId);

  /// Grants the contents of the offer with that id: its boosters, coins and lives. The caller saves.
  static void BuyOffer(std::string_view eventName);
  /// Grants one reached grade of an event, and asks for the resources to be saved.
  static void SaveReward(const ProductData& product);
};

}  // namespace ember
