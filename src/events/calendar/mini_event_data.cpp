/*
 * Holds the saved states in a list and searches it by id or type, with calendar entries looked up
 * in the attached calendar. The searches go through the pointers without a test, so they rely on
 * `info` holding no null.
 */
#include "events/calendar/mini_event_data.h"

#include <algorithm>
#include <iterator>

#include "engine/data/field_types.h"
#include "events/calendar/events_calendar.h"

namespace ember {

bool MiniEventData::IsUTC() const {
  using enum CalendarEventType;
  // Of the present types only `Competition` runs on the game clock. The test names the exceptions,
  // so a newly added type would count as UTC until it is listed here.
  return Type != WinSeries && Type != LevelsPassing && Type != Offer;
}

void MiniEventData::CalculateGrade() {
  // The last match wins, so the products should stand in rising order of value. For values 10, 20
  // and 30, a `CurrentValue` of 25 gives grade 2; with 5 nothing matches and `Grade` keeps what it
  // had.
  for (int index = 0; index < std::ssize(products); ++index) {
    if (CurrentValue >= products[index].value) Grade = index + 1;
  }
}

void MiniEventData::Describe(Fields& fields) {
  fields("Id", Id);
  fields("StartDate", StartDate);
  fields("ExpiredDate", ExpiredDate);
  fields("Type", Type);
  fields("FinishedCompletely", FinishedCompletely);
  fields("Forbidden", Forbidden);
  fields("SleepCooldownNow", SleepCooldownNow);
  fields("wasSuccesed", wasSuccesed);
  fields("Grade", Grade);
  fields("LastGrade", LastGrade);
  fields("Started", Started);
  fields("CurrentValue", CurrentValue);
  fields("CurrentShows", CurrentShows);
  fields("etaTime", etaTime);
  fields("etaWorkingTime", etaWorkingTime);
  fields("specialCounter", specialCounter);
  fields("products", products);
}

std::shared_ptr<MiniEventData> MiniEventsListData::GetEvent(std::string_view id) const {
  // The first state with that id is returned, and it is shared: changes made through the pointer
  // show in the list.
  const auto found = std::ranges::find(info, id, &MiniEventData::Id);
  return found != info.end() ? *found : nullptr;
}

std::shared_ptr<CalendarBaseEventHandler> MiniEventsListData::GetCalendarEvent(std::string_view id) const {
  return _calendar ? _calendar->GetEvent(id) : nullptr;
}

std::vector<std::shared_ptr<MiniEventData>> MiniEventsListData::GetEventsByType(CalendarEventType type) const {
  std::vector<std::shared_ptr<MiniEventData>> states;
  std::ranges::copy_if(info, std::back_inserter(states), [type](const auto& state) { return state->Type == type; });
  return states;
}

// The attached calendar is not among the fields, so after reading a list it has to be attached
// again with `SetCalendar`.
void MiniEventsListData::Describe(Fields& fields) { fields("info", info); }

}  // namespace ember
