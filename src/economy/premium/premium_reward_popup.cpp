/*
 * Shows a gift and grants it on a press, with the gift itself and its taken flag supplied by the
 * subclass. `GetReward` saves each reward, marks the gift taken, saves the player and closes.
 */
#include "economy/premium/premium_reward_popup.h"

#include "economy/premium/premium_rewards_view.h"
#include "economy/reward.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/scene_fields.h"
#include "ui/buttons/base_button.h"

namespace ember {

void PremiumRewardPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("buttonGetReward", buttonGetReward);
  fields("rewards", rewards);
  fields.Action("GetReward", this, &PremiumRewardPopup::GetReward);
}

void PremiumRewardPopup::DoAwake() {
  if (buttonGetReward) buttonGetReward->Clicked.Add(this, &PremiumRewardPopup::GetReward);
}

void PremiumRewardPopup::OnOpenAction() {
  BasePopup::OnOpenAction();
  if (rewards) rewards->Show(Gift());
}

void PremiumRewardPopup::GetReward() {
  if (!IsTaken()) {
    if (const PremiumConfig::DailyBonusItem* gift = Gift()) {
      for (const DailyLoginBonusConfig::DailyBonusReward& entry : gift->rewardsList) {
        Reward{.type = entry.reward, .count = entry.amount}.Save();
      }
    }
    // Marked even without a gift, and before the save, so that the mark is stored with the
    // rewards.
    MarkTaken();
    _contexts->playerData.Save(DataTypes::Resources);
  }
  Close();
}

}  // namespace ember
