/*
 * Adds premium's popups and its rewards view to the registry; the shared `PremiumRewardPopup` is
 * left out, as it is abstract and cannot be created.
 */
#include "economy/premium/premium_types.h"

#include "economy/premium/premium_daily_popup.h"
#include "economy/premium/premium_first_reward_popup.h"
#include "economy/premium/premium_popup.h"
#include "economy/premium/premium_rewards_view.h"
#include "engine/data/record.h"

namespace ember {

void RegisterPremiumTypes(TypeRegistry& types) {
  types.Add<PremiumPopup>();
  types.Add<PremiumFirstRewardPopup>();
  types.Add<PremiumDailyPopup>();
  types.Add<PremiumRewardsView>();
}

}  // namespace ember
