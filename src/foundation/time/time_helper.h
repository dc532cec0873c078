/// Durations as timers show them, in the player's language.
#pragma once

#include <string>

#include "engine/core/date_time.h"

namespace ember {

class TimeHelper final {
 public:
  static std::string ShortDay();
  static std::string ShortHour();
  static std::string ShortMinute();
  static std::string ShortSecond();

  /// The two largest units: "1d 5h", "1h 0m", "59m 59s".
  static std::string FormattedDate(TimeSpan time);
};

namespace Extensions {

/// To the nearest millisecond, halves away from zero.
TimeSpan ToTimespanFromSeconds(float time);

}  // namespace Extensions

}  // namespace ember
