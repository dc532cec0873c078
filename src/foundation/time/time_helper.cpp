/*
 * Formats durations with unit names looked up at each call, so they aren't kept across a change of
 * language, and converts seconds to spans.
 */
#include "foundation/time/time_helper.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/assets/localization.h"

namespace ember {

std::string TimeHelper::ShortDay() { return TextKey{"GUI/TimerDay"}.Text(); }

std::string TimeHelper::ShortHour() { return TextKey{"GUI/TimerHour"}.Text(); }

std::string TimeHelper::ShortMinute() { return TextKey{"GUI/TimerMinute"}.Text(); }

std::string TimeHelper::ShortSecond() { return TextKey{"GUI/TimerSecond"}.Text(); }

// Smaller units are cut off, not rounded: 1 day, 5 hours and 59 minutes show as 1d 5h. Zero and
// negative spans reach the last line.
std::string TimeHelper::FormattedDate(TimeSpan time) {
  constexpr const char* kFormat = "{0}{1} {2}{3}";
  if (time.Days() > 0) return fmt::format(kFormat, time.Days(), ShortDay(), time.Hours(), ShortHour());
  if (time.Hours() > 0) return fmt::format(kFormat, time.Hours(), ShortHour(), time.Minutes(), ShortMinute());
  return fmt::format(kFormat, time.Minutes(), ShortMinute(), time.Seconds(), ShortSecond());
}

TimeSpan Extensions::ToTimespanFromSeconds(float time) {
  // Rounding removes the float's error: 0.1f times 1000 is slightly over 100 and becomes 100 ms.
  return TimeSpan::FromMilliseconds(std::round(static_cast<double>(time) * 1000));
}

}  // namespace ember
