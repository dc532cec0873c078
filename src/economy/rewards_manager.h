/// The limits that rewards and timers share, and the choice of each day's gift of the daily bonus.
#pragma once

#include <vector>

#include "economy/reward.h"

namespace ember {

class RewardsManager final {
 public:
  static constexpr int MaxLives = 5;
  static constexpr int DailyDaysCount = 7;
  /// The first days of a player's first week give the first gifts of the list, in order.
  static constexpr int DaysWithFixedReward = 2;

  /// Keys of the device's preferences.
  struct ForPlayerPrefs {
    /// The gift that the last ordinary day gave.
    static constexpr const char* PrevIndex = "PrevRewardIndex";
    /// Present once the fixed days are over.
    static constexpr const char* IsRewardsFirst = "IsTheseRewardsFirst";
  };

  /// More while the premium benefits apply.
  static int GetMaxLives();

  /// Today's gift: on the last day two different great gifts, on the first days the fixed ones, and otherwise a gift
  /// unlike the one of the day before. Premium doubles every amount.
  static std::vector<Reward> GetDailyReward();
};

}  // namespace ember
