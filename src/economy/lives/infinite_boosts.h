/// The way in for every grant of endless time: endless lives and the three endless pre-level boosters.
///
/// A grant adds its duration to what the boost's countdown system will apply at its next execution, so that grants that
/// come in the same frame add up and each is applied exactly once. The system then moves the boost's end by what has
/// come in, at most `InfiniteCooldown::InfLifeLimit` ahead of the game clock, and forgets it.
#pragma once

#include "economy/reward_type.h"
#include "engine/core/date_time.h"

namespace ember {

class PlayerDataContext;

class InfiniteBoosts final {
 public:
  /// Grants `duration` of the boost that `type` names: `HeartInf`, `CrossWithBombPreboosterInf`, `RiddlePreboosterInf`
  /// or `TwoAirplanesInf`. False, and nothing granted, for any other type.
  static bool Grant(PlayerDataContext& player, RewardType type, TimeSpan duration);
};

}  // namespace ember
