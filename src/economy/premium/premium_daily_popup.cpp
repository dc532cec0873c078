/*
 * Answers the three questions of the shared reward popup for the gift of the day, from the config
 * and the player's flag of today's claim.
 */
#include "economy/premium/premium_daily_popup.h"

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/time/server_time.h"

namespace ember {

const PremiumConfig::DailyBonusItem* PremiumDailyPopup::Gift() const {
  if (!ServerTime::SharedInstance()) return nullptr;
  return _contexts->assets.configurableRoot().value->PremiumConfig->GetCurrentDailyItem();
}

bool PremiumDailyPopup::IsTaken() const {
  const PlayerDataContext& player = _contexts->playerData;
  return player.hasPremiumDailyCompleted() && player.premiumDailyCompleted().claimedToday;
}

// Replacing the flag also sets off `PremiumAccountSystem`, which watches it.
void PremiumDailyPopup::MarkTaken() { _contexts->playerData.ReplacePremiumDailyCompleted(true); }

}  // namespace ember
