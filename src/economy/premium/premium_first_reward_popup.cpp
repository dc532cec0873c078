/*
 * Answers the shared reward popup for the gift that comes once, with a flag of the player that
 * says whether it is still due.
 */
#include "economy/premium/premium_first_reward_popup.h"

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "foundation/roots/configurable_root.h"

namespace ember {

const PremiumConfig::DailyBonusItem* PremiumFirstRewardPopup::Gift() const {
  return &_contexts->assets.configurableRoot().value->PremiumConfig->GetFirstReward();
}

bool PremiumFirstRewardPopup::IsTaken() const {
  const PlayerDataContext& player = _contexts->playerData;
  // A player without the flag has no gift due.
  return !player.hasPremiumFirstReward() || !player.premiumFirstReward().needToShow;
}

void PremiumFirstRewardPopup::MarkTaken() { _contexts->playerData.ReplacePremiumFirstReward(false); }

}  // namespace ember
