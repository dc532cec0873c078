/*
 * Adds granted time to a boost's pending time and leaves the end alone; the boost's countdown
 * system moves the end later.
 */
#include "economy/lives/infinite_boosts.h"

#include <algorithm>

#include "economy/lives/infinite_cooldown_system.h"
#include "ecs/contexts/player_data_context.h"

namespace ember {

bool InfiniteBoosts::Grant(PlayerDataContext& player, RewardType type, TimeSpan duration) {
  const InfiniteCooldownSystem::Boost* boost = InfiniteCooldownSystem::Find(type);
  if (!boost) return false;
  const bool has = (player.*boost->has)();
  // Unapplied time is kept: 10 minutes pending plus a grant of 30 give 40. A negative duration
  // adds nothing.
  const TimeSpan pending = has ? (player.*boost->cooldown)().LifeCooldownTime : TimeSpan();
  const DateTime end = has ? (player.*boost->cooldown)().etaTime : InfiniteCooldown::DataConst;
  (player.*boost->replace)(pending + std::max(TimeSpan(), duration), end);
  return true;
}

}  // namespace ember
