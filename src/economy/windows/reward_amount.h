/// How every reward window writes the amount of a reward, so that a gift reads the same in each of them: "x300" for
/// what is counted, and the time for the endless kinds, which the windows count in minutes ("+1h 30m", "+2h", "+45m").
#pragma once

#include <string>

#include "economy/reward_type.h"

namespace ember {

/// The endless kinds, whose count a reward window takes as minutes.
bool CountsMinutes(RewardType type);

/// "x3".
std::string CountAmountText(int count);
/// "+1h 30m", "+2h" or "+45m"; empty for no time at all.
std::string DurationAmountText(int minutes);
/// The amount of `count` of `type`, in the form that fits the type.
std::string RewardAmountText(RewardType type, int count);

}  // namespace ember
