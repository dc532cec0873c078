/*
 * Fills a fixed row of slots from a reward item, each with a picture and an amount, and hides the
 * rest.
 */
#include "economy/premium/premium_rewards_view.h"

#include "ecs/contexts.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "ui/hud/top_panel.h"

namespace ember {

void PremiumRewardsView::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("slots", slots);
}

void PremiumRewardsView::Show(const DailyLoginBonusConfig::DailyBonusItem* item) {
  const std::size_t count = item ? item->rewardsList.size() : 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    Node& slot = *slots[i];
    // With 2 rewards and 4 slots, slots 0 and 1 are shown and 2 and 3 hidden.
    slot.SetActive(i < count);
    if (i >= count) continue;
    const DailyLoginBonusConfig::DailyBonusReward& reward = item->rewardsList[i];
    // Each type needs a sprite named `reward` and its enum name.
    slot.Require<UiImage>().sprite =
        Contexts::sharedInstance().SpriteManager().ById("reward" + EnumName(reward.reward));
    // Coins take the coin format; 3 of another type reads `x3`.
    slot.At("Amount").Require<UiText>().text =
        reward.reward == RewardType::Coin ? FormatCoins(reward.amount) : fmt::format("x{}", reward.amount);
  }
}

}  // namespace ember
