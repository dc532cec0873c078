/// Dates and durations, counted in steps of 100 ns. A date does not know its zone: whoever holds it knows whether it is
/// UTC or local. Arithmetic saturates, so a wild number in a file gives a far date and never an overflow.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ember {

class TimeSpan final {
 public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = kTicksPerMillisecond * 1000;
  static constexpr std::int64_t kTicksPerMinute = kTicksPerSecond * 60;
  static constexpr std::int64_t kTicksPerHour = kTicksPerMinute * 60;
  static constexpr std::int64_t kTicksPerDay = kTicksPerHour * 24;
  /// From the year 1 to the end of 9999.
  static constexpr std::int64_t kMaxTicks = kTicksPerDay * 3'652'059 - 1;

  constexpr TimeSpan() = default;
  static constexpr TimeSpan FromTicks(std::int64_t ticks) {
    return TimeSpan(ticks > kMaxTicks ? kMaxTicks : (ticks < -kMaxTicks ? -kMaxTicks : ticks));
  }
  /// These round to whole milliseconds.
  static TimeSpan FromMilliseconds(double milliseconds);
  static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
  static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
  static TimeSpan FromHours(double hours) { return FromMinutes(hours * 60); }
  static TimeSpan FromDays(double days) { return FromHours(days * 24); }

  constexpr std::int64_t Ticks() const { return _ticks; }

  /// The components, cut towards zero: 26.5 hours are 1 day, 2 hours and 30 minutes.
  int Days() const { return static_cast<int>(_ticks / kTicksPerDay); }
  int Hours() const { return static_cast<int>(_ticks / kTicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(_ticks / kTicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }

  double TotalDays() const { return In(kTicksPerDay); }
  double TotalHours() const { return In(kTicksPerHour); }
  double TotalMinutes() const { return In(kTicksPerMinute); }
  double TotalSeconds() const { return In(kTicksPerSecond); }
  double TotalMilliseconds() const { return In(kTicksPerMillisecond); }

  constexpr TimeSpan operator+(TimeSpan other) const { return FromTicks(_ticks + other._ticks); }
  constexpr TimeSpan operator-(TimeSpan other) const { return FromTicks(_ticks - other._ticks); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
  double In(std::int64_t unit) const { return static_cast<double>(_ticks) / static_cast<double>(unit); }

  std::int64_t _ticks = 0;
};

struct CalendarDate {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class DateTime final {
 public:
  /// 0001-01-01 00:00:00.
  constexpr DateTime() = default;
  static constexpr DateTime FromTicks(std::int64_t ticks) {
    return DateTime(TimeSpan::FromTicks(ticks < 0 ? 0 : ticks));
  }
  /// 1970-01-01 00:00:00.
  static constexpr DateTime UnixEpoch() { return FromTicks(TimeSpan::kTicksPerDay * 719'162); }
  /// Nothing for a day or a time that does not exist.
  static std::optional<DateTime> FromCalendar(const CalendarDate& date);

  /// The device's wall clock.
  static DateTime UtcNow();
  static DateTime LocalNow() { return UtcNow().ToLocal(); }
  /// From UTC to the device's zone.
  DateTime ToLocal() const;

  constexpr std::int64_t Ticks() const { return _sinceYearOne.Ticks(); }
  CalendarDate Calendar() const;
  /// The midnight at which this day began.
  DateTime Date() const { return FromTicks(Ticks() - Ticks() % TimeSpan::kTicksPerDay); }
  TimeSpan TimeOfDay() const { return *this - Date(); }
  /// Sunday is 0.
  int DayOfWeek() const { return (_sinceYearOne.Days() + 1) % 7; }

  /// In a pattern, runs of y, M, d, H, m and s stand for the year, month, day, hour, minute and second. Writing pads
  /// each to its run's length; reading takes as many digits as there are.
  std::string Format(std::string_view pattern) const;
  static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);

  constexpr DateTime operator+(TimeSpan span) const { return FromTicks((_sinceYearOne + span).Ticks()); }
  constexpr DateTime operator-(TimeSpan span) const { return FromTicks((_sinceYearOne - span).Ticks()); }
  constexpr TimeSpan operator-(DateTime other) const { return _sinceYearOne - other._sinceYearOne; }
  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  constexpr explicit DateTime(TimeSpan sinceYearOne) : _sinceYearOne(sinceYearOne) {}

  TimeSpan _sinceYearOne;
};

}  // namespace ember
