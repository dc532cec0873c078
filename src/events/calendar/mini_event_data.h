/// The player's saved state of each event in the calendar.
///
/// Times count from 1970 on the event's own clock: the game clock when `IsUTC`, else the device's local time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/records/reward_data.h"

namespace ember {

class CalendarBaseEventHandler;
class EventsCalendar;

enum class CalendarEventType { WinSeries, LevelsPassing, Competition, Offer };

struct MiniEventData {
  static std::shared_ptr<MiniEventData> Default() { return std::make_shared<MiniEventData>(); }

  std::string Id;
  /// In milliseconds.
  double StartDate = 0;
  double ExpiredDate = 0;
  CalendarEventType Type = CalendarEventType::WinSeries;
  /// It has no working period left.
  bool FinishedCompletely = false;
  /// It was stopped for good.
  bool Forbidden = false;
  bool SleepCooldownNow = false;
  /// The goal of this working period was reached.
  bool wasSuccesed = false;
  /// How many of the `products` have been reached, and how many paid.
  int Grade = 0;
  int LastGrade = 0;
  bool Started = false;
  int CurrentValue = 0;
  /// The working periods that are over.
  int CurrentShows = 0;
  /// The end of the sleep and of the working period, in seconds; negative when there is none.
  double etaTime = -1;
  double etaWorkingTime = -1;
  /// For the event's behaviour to use as it likes.
  int specialCounter = 0;
  std::vector<ProductData> products;

  bool IsUTC() const;
  /// Sets `Grade` to the last product that `CurrentValue` has reached, if there is one.
  void CalculateGrade();

  void Describe(Fields& fields);
};

class MiniEventsListData final {
 public:
  static MiniEventsListData Default() { return {}; }

  /// These give null for an unknown id.
  std::shared_ptr<MiniEventData> GetEvent(std::string_view id) const;
  std::shared_ptr<CalendarBaseEventHandler> GetCalendarEvent(std::string_view id) const;
  std::vector<std::shared_ptr<MiniEventData>> GetEventsByType(CalendarEventType type) const;

  /// Null until one is attached. It is saved in a file of its own.
  const std::shared_ptr<EventsCalendar>& Calendar() const { return _calendar; }
  void SetCalendar(std::shared_ptr<EventsCalendar> calendar) { _calendar = std::move(calendar); }

  void Describe(Fields& fields);
  void AfterRead() { std::erase(info, nullptr); }

  /// None is null, and none is ever removed.
  std::vector<std::shared_ptr<MiniEventData>> info;

 private:
  std::shared_ptr<EventsCalendar> _calendar;
};

}  // namespace ember
