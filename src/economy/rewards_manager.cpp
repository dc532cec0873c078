#include "economy/rewards_manager.h"

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "foundation/config/premium_config.h"
#include "foundation/roots/configurable_root.h"
#include "persistence/premium_data.h"

namespace ember {

int RewardsManager::GetMaxLives() {
  const Contexts& contexts = Contexts::sharedInstance();
  if (!contexts.playerData.hasPremiumData() || !contexts.playerData.premiumData().value->PremiumActived)
    return MaxLives;
  return contexts.assets.configurableRoot().value->PremiumConfig->GetMaxLives();
}

}  // namespace ember
