#include "economy/premium/premium_first_reward_popup.h"

#include "economy/premium/premium_rewards_view.h"
#include "economy/reward.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/scene_fields.h"
#include "foundation/config/premium_config.h"
#include "foundation/roots/configurable_root.h"
#include "ui/buttons/base_button.h"

namespace ember {
namespace {

const PremiumConfig::DailyBonusItem& FirstReward(const Contexts& contexts) {
  return contexts.assets.configurableRoot().value->PremiumConfig->GetFirstReward();
}

}  // namespace

void PremiumFirstRewardPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("buttonGetReward", buttonGetReward);
  fields("rewards", rewards);
  fields.Action("GetReward", this, &PremiumFirstRewardPopup::GetReward);
}

void PremiumFirstRewardPopup::DoAwake() {
  if (buttonGetReward) buttonGetReward->Clicked.Add(this, &PremiumFirstRewardPopup::GetReward);
}

void PremiumFirstRewardPopup::OnOpenAction() {
  BasePopup::OnOpenAction();
  if (rewards) rewards->Show(&FirstReward(*_contexts));
}

void PremiumFirstRewardPopup::GetReward() {
  PlayerDataContext& player = _contexts->playerData;
  if (player.hasPremiumFirstReward() && player.premiumFirstReward().needToShow) {
    for (const DailyLoginBonusConfig::DailyBonusReward& entry : FirstReward(*_contexts).rewardsList) {
      Reward{.type = entry.reward, .count = entry.amount}.Save();
    }
    player.ReplacePremiumFirstReward(false);
    player.Save(DataTypes::Resources);
  }
  Close();
}

}  // namespace ember
