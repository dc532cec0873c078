/// A gate on the wall clock that opens at most once per time span, so that a long loop can give up a frame now and
/// then. Board building passes one of 0.05 s, open at once.
#pragma once

#include <cstdint>

namespace ember {

class DelayedAccess final {
 public:
  /// `delay` seconds, rounded to whole milliseconds; unless `fromThisMoment`, the first `GetAccess` opens.
  DelayedAccess(float delay, bool fromThisMoment);

  void ResetTimer();
  /// Closed while the span has not passed; otherwise opens and starts a new span.
  bool GetAccess();
  /// The next `GetAccess` opens.
  void Break() { _nextTime = kOpen; }

 private:
  static constexpr std::int64_t kOpen = INT64_MIN;
  static std::int64_t Now();

  std::int64_t _nextTime = kOpen;
  std::int64_t _timeSpan = 0;
};

}  // namespace ember
