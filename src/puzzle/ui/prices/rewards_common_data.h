/// The puzzle's price table: what extra moves cost after a lost level, and how boosters are sold in packs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ember {

class Fields;

/// The lose screen's offers. Every number is 0 unless configured.
struct LoseScreenRewardsInfo {
  /// Coins for the first purchase of extra moves.
  int FirstFail_Price = 0;
  /// Kept for the content server; nothing reads it.
  int InfinityFails_Price = 0;
  int MovesAmountForGold = 0;
  /// Only shown on the video offer's label.
  int MovesAmountForAd = 0;
  /// Kept for the content server; nothing reads it.
  int ZiveduRewardAmount = 0;
  /// The price grows by this factor with every purchase already made.
  int FirstFail_Price_Multiplicator = 0;

  void Describe(Fields& fields);
};

/// One sellable booster, found by the key that its booster names.
struct RewardsBoosterData {
  std::string Key;
  /// For the small pack of `BuyAmount`.
  int Price = 100;
  /// Percent off the big pack.
  int MultiBuySale = 10;
  int BuyAmount = 1;
  int BuyMultiAmount = 3;
  /// Given away by the booster's tutorial.
  int TutorReward = 4;

  void Describe(Fields& fields);
};

struct RewardsCommonData {
  LoseScreenRewardsInfo LoseScreen;
  std::vector<RewardsBoosterData> RewardBooster;

  /// The first row with exactly this key, or null.
  const RewardsBoosterData* GetBooster(std::string_view key) const;

  void Describe(Fields& fields);
};

/// `fullPrice` less `salePercent` percent, worked out in single precision and rounded half to even, as the shop
/// has always shown it.
int DiscountedPrice(int fullPrice, int salePercent);

}  // namespace ember
