#include "economy/daily_bonus/daily_bonus_claim_item.h"

#include "economy/windows/reward_amount.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void DailyBonusClaimItem::SetRewardInfo(SpriteRef rewardImg, int amount) {
  if (_rewardImage) _rewardImage->sprite = std::move(rewardImg);
  if (_rewardCount) _rewardCount->text = CountAmountText(amount);
}

std::string DailyBonusClaimItem::TimeAsAmount(TimeSpan timeSpan) {
  return DurationAmountText(static_cast<int>(timeSpan.Ticks() / TimeSpan::kTicksPerMinute));
}

void DailyBonusClaimItem::SetTimeAsAmount(TimeSpan timeSpan) {
  if (_rewardCount) _rewardCount->text = TimeAsAmount(timeSpan);
}

void DailyBonusClaimItem::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_rewardImage", _rewardImage);
  fields("_rewardCount", _rewardCount);
}

}  // namespace ember
