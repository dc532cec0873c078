/*
 * Binds the price records to their field names, finds a booster's row by key and works out
 * discounted prices.
 */
#include "puzzle/ui/prices/rewards_common_data.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/data/field_types.h"

namespace ember {

void LoseScreenRewardsInfo::Describe(Fields& fields) {
  fields("FirstFail_Price", FirstFail_Price);
  fields("InfinityFails_Price", InfinityFails_Price);
  fields("MovesAmountForGold", MovesAmountForGold);
  fields("MovesAmountForAd", MovesAmountForAd);
  fields("ZiveduRewardAmount", ZiveduRewardAmount);
  fields("FirstFail_Price_Multiplicator", FirstFail_Price_Multiplicator);
}

void RewardsBoosterData::Describe(Fields& fields) {
  fields("Key", Key);
  fields("Price", Price);
  fields("MultiBuySale", MultiBuySale);
  fields("BuyAmount", BuyAmount);
  fields("BuyMultiAmount", BuyMultiAmount);
  fields("TutorReward", TutorReward);
}

const RewardsBoosterData* RewardsCommonData::GetBooster(std::string_view key) const {
  // A linear search, so the first of several rows with the same key wins. The result points into
  // the vector and is valid only until RewardBooster is changed or destroyed.
  const auto found = std::ranges::find(RewardBooster, key, &RewardsBoosterData::Key);
  return found != RewardBooster.end() ? &*found : nullptr;
}

void RewardsCommonData::Describe(Fields& fields) {
  fields("LoseScreen", LoseScreen);
  fields("RewardBooster", RewardBooster);
}

int DiscountedPrice(int fullPrice, int salePercent) {
  // For a full price of 300 and a sale of 10 percent the share is 0.9 and the result 270; a sale
  // of 100 gives 0.
  const float share = 1.0f - static_cast<float>(salePercent) / 100.0f;
  return RoundToInt(share * static_cast<float>(fullPrice));
}

}  // namespace ember
