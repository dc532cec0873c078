#include "economy/premium/premium_daily_popup.h"

#include "economy/premium/premium_rewards_view.h"
#include "economy/reward.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/scene_fields.h"
#include "foundation/config/premium_config.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/time/server_time.h"
#include "ui/buttons/base_button.h"

namespace ember {
namespace {

/// None without the game clock, or when the week's list is short.
const PremiumConfig::DailyBonusItem* TodaysItem(const Contexts& contexts) {
  if (!ServerTime::SharedInstance()) return nullptr;
  return contexts.assets.configurableRoot().value->PremiumConfig->GetCurrentDailyItem();
}

}  // namespace

void PremiumDailyPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("buttonGetReward", buttonGetReward);
  fields("rewards", rewards);
  fields.Action("GetReward", this, &PremiumDailyPopup::GetReward);
}

void PremiumDailyPopup::DoAwake() {
  if (buttonGetReward) buttonGetReward->Clicked.Add(this, &PremiumDailyPopup::GetReward);
}

void PremiumDailyPopup::OnOpenAction() {
  BasePopup::OnOpenAction();
  if (rewards) rewards->Show(TodaysItem(*_contexts));
}

void PremiumDailyPopup::GetReward() {
  PlayerDataContext& player = _contexts->playerData;
  const bool takenToday = player.hasPremiumDailyCompleted() && player.premiumDailyCompleted().claimedToday;
  if (!takenToday) {
    if (const PremiumConfig::DailyBonusItem* item = TodaysItem(*_contexts)) {
      for (const DailyLoginBonusConfig::DailyBonusReward& entry : item->rewardsList) {
        Reward{.type = entry.reward, .count = entry.amount}.Save();
      }
    }
    player.ReplacePremiumDailyCompleted(true);
    player.Save(DataTypes::Resources);
  }
  Close();
}

}  // namespace ember
