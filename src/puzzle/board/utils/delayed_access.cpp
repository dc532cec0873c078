/*
 * Holds the earliest time of the next opening in Unix milliseconds; opening counts the new span
 * from the current time, so spans that went by unused do not add up.
 */
#include "puzzle/board/utils/delayed_access.h"

#include <cmath>

#include "engine/engine.h"
#include "platform/clocks.h"
#include "platform/platform.h"

namespace ember {

DelayedAccess::DelayedAccess(float delay, bool fromThisMoment)
    : _timeSpan(static_cast<std::int64_t>(std::llround(static_cast<double>(delay) * 1000))) {
  if (fromThisMoment) ResetTimer();
}

std::int64_t DelayedAccess::Now() { return CurrentPlatform().GetClocks().UnixMilliseconds(); }

void DelayedAccess::ResetTimer() { _nextTime = Now() + _timeSpan; }

bool DelayedAccess::GetAccess() {
  if (Now() < _nextTime) return false;
  ResetTimer();
  return true;
}

}  // namespace ember
