/*
 * Fills one reward cell with a picture and a text, which is either a count or a length of time.
 */
#include "economy/daily_bonus/daily_bonus_claim_item.h"

#include <fmt/format.h>

#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/time/time_helper.h"

namespace ember {

void DailyBonusClaimItem::SetRewardInfo(SpriteRef rewardImg, int amount) {
  // A cell may lack its picture or its text; the part that is there is still filled.
  if (_rewardImage) _rewardImage->sprite = rewardImg;
  if (_rewardCount) _rewardCount->text = fmt::format("x{}", amount);
}

std::string DailyBonusClaimItem::TimeAsAmount(TimeSpan timeSpan) {
  const std::string hoursWord = TimeHelper::ShortHour();
  const std::string minutesWord = TimeHelper::ShortMinute();
  // Whole hours, also past a day: a gift of 25 hours reads "+25h 0m".
  const auto hours = timeSpan.Ticks() / TimeSpan::kTicksPerHour;
  // Below an hour the hours part is left out, so 45 minutes give no "0h".
  if (hours < 1) return fmt::format("+{}{}", timeSpan.Minutes(), minutesWord);
  return fmt::format("+{}{} {}{}", hours, hoursWord, timeSpan.Minutes(), minutesWord);
}

// Writes to the same text as SetRewardInfo, so for a timed reward it has to be called after it.
void DailyBonusClaimItem::SetTimeAsAmount(TimeSpan timeSpan) {
  if (_rewardCount) _rewardCount->text = TimeAsAmount(timeSpan);
}

void DailyBonusClaimItem::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("_rewardImage", _rewardImage);
  fields("_rewardCount", _rewardCount);
}

}  // namespace ember
