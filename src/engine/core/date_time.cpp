/*
 * Converts between tick counts, calendar fields and text. FromCalendar and Calendar are the two
 * directions between ticks and fields, with std::chrono doing the calendar arithmetic in days
 * since 1970. Format and Parse walk a pattern run by run through TakeRun and ComponentOf, and
 * Parse leaves the final validity check to FromCalendar.
 */
#include "engine/core/date_time.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>

#include <fmt/core.h>

#include "engine/engine.h"
#include "platform/clocks.h"
#include "platform/platform.h"

namespace ember {
namespace {

// Gives a pointer so that Format can read the field and Parse can fill it. Null means the letter
// is literal text.
int* ComponentOf(CalendarDate& date, char letter) {
  switch (letter) {
    case 'y':
      return &date.year;
    case 'M':
      return &date.month;
    case 'd':
      return &date.day;
    case 'H':
      return &date.hour;
    case 'm':
      return &date.minute;
    case 's':
      return &date.second;
    default:
      return nullptr;
  }
}

/// Takes the leading run of one character off the pattern.
std::string_view TakeRun(std::string_view& pattern) {
  // The pattern must not be empty, since front() is read. "yyyy-MM" gives "yyyy" and leaves "-MM";
  // a run that reaches the end is taken whole.
  const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern.front()));
  pattern.remove_prefix(run.size());
  return run;
}

TimeSpan ZoneOffsetAt(DateTime utc) {
  const std::int64_t milliseconds = (utc - DateTime::UnixEpoch()).Ticks() / TimeSpan::kTicksPerMillisecond;
  // The offset is asked for this very moment, because a zone's offset can change during the year.
  return TimeSpan::FromSeconds(CurrentPlatform().GetClocks().UtcOffsetSeconds(milliseconds));
}

bool IsWithin(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  // The whole milliseconds that fit, so that the rounded value times the ticks of one stays within the limit.
  constexpr std::int64_t kWholeMilliseconds = kMaxTicks / kTicksPerMillisecond;
  constexpr auto kLimit = static_cast<double>(kWholeMilliseconds);
  // NaN would pass through the clamp, and llround has no defined result for it.
  if (std::isnan(milliseconds)) return {};
  return FromTicks(std::llround(std::clamp(milliseconds, -kLimit, kLimit)) * kTicksPerMillisecond);
}

std::optional<DateTime> DateTime::FromCalendar(const CalendarDate& date) {
  if (!IsWithin(date.year, 1, 9999) || !IsWithin(date.month, 1, 12) || !IsWithin(date.day, 1, 31)) return std::nullopt;
  if (!IsWithin(date.hour, 0, 23) || !IsWithin(date.minute, 0, 59) || !IsWithin(date.second, 0, 59))
    return std::nullopt;
  const std::chrono::year_month_day day = std::chrono::year(date.year) / date.month / date.day;
  // Catches days that pass the range checks but are not in their month, such as 30 February.
  if (!day.ok()) return std::nullopt;
  // Negative before 1970: the first day of year 1 is -719162, which brings the epoch's ticks back
  // to 0.
  const auto days = static_cast<double>(std::chrono::sys_days(day).time_since_epoch().count());
  return UnixEpoch() + TimeSpan::FromDays(days) +
         TimeSpan::FromSeconds((date.hour * 60 + date.minute) * 60 + date.second);
}

DateTime DateTime::UtcNow() {
  return UnixEpoch() +
         TimeSpan::FromMilliseconds(static_cast<double>(CurrentPlatform().GetClocks().UnixMilliseconds()));
}

DateTime DateTime::ToLocal() const { return *this + ZoneOffsetAt(*this); }

CalendarDate DateTime::Calendar() const {
  // Date() comes first because Days() cuts towards zero. 1969-12-31 18:00 is -0.25 days from the
  // epoch and would become day 0, 1970-01-01; its midnight is exactly -1.
  const std::chrono::year_month_day day(std::chrono::sys_days(std::chrono::days((Date() - UnixEpoch()).Days())));
  const TimeSpan time = TimeOfDay();
  return {static_cast<int>(day.year()),
          static_cast<int>(static_cast<unsigned>(day.month())),
          static_cast<int>(static_cast<unsigned>(day.day())),
          time.Hours(),
          time.Minutes(),
          time.Seconds()};
}

std::string DateTime::Format(std::string_view pattern) const {
  CalendarDate date = Calendar();
  std::string text;
  while (!pattern.empty()) {
    const std::string_view run = TakeRun(pattern);
    const int* component = ComponentOf(date, run.front());
    // The run's length is a minimum width: month 3 is "03" for "MM" and "3" for "M", while year
    // 2024 stays "2024" for "yy".
    text += component ? fmt::format("{:0{}}", *component, run.size()) : std::string(run);
  }
  return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
  CalendarDate date;
  while (!pattern.empty()) {
    const std::string_view run = TakeRun(pattern);
    if (int* component = ComponentOf(date, run.front())) {
      // The run's length is ignored here, so numbers need a literal between them: "yyyyMMdd" takes
      // all of "20240315" as the year and then finds no month.
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *component);
      if (error != std::errc()) return std::nullopt;
      text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    } else {
      if (!text.starts_with(run)) return std::nullopt;
      text.remove_prefix(run.size());
    }
  }
  // Leftover text is a failure. Fields the pattern does not name keep their defaults, so "HH:mm"
  // gives a time on 0001-01-01.
  return text.empty() ? FromCalendar(date) : std::nullopt;
}

}  // namespace ember
