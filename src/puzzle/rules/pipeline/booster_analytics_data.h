/// What the player bought of one booster during a level, for the level's report.
#pragma once

namespace ember {

/// Boosters bought during the level, by name.
struct BoosterAnalyticsData {
  int count = 0;
  int summ = 0;
};

}  // namespace ember
