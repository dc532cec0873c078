/*
 * Checks the discount arithmetic for packs and the lookup of booster prices, first in the shipped
 * table and then in a downloaded one that replaces it. The price cases need no game; the table
 * test runs on the game fixture because it loads an asset and applies a bundle.
 */
#include "engine/assets/asset_ref.h"
#include "puzzle/ui/prices/rewards_common_collection.h"
#include "support/game/game_test.h"
#include "support/game/memory_pack.h"

namespace ember {
namespace {

class PriceTable : public GameTest {};

TEST(PackPrice, IsWorkedOutInSinglePrecisionAndRoundedHalfToEven) {
  struct Case {
    int fullPrice, salePercent, price;
  };
  // The two halves tell the roundings apart: always rounding up would make 22.5 into 23, and
  // always rounding down would make 37.5 into 37.
  const Case cases[] = {
      {300, 10, 270},  // the default row's big pack
      {75, 50, 38},    // 37.5 goes to the even neighbour
      {45, 50, 22},    // and 22.5 down to it
      {300, 33, 201},  // 0.67 of 300
      {300, 0, 300},  {300, 100, 0},
  };
  for (const auto& [fullPrice, salePercent, price] : cases) {
    EXPECT_EQ(DiscountedPrice(fullPrice, salePercent), price) << fullPrice << " less " << salePercent << "%";
  }
}

TEST_F(PriceTable, FindsRowsByTheirExactKeyAndGivesWayToADownloadedTable) {
  // The table is fetched once, but its row is asked for again after the download, since the same
  // table then answers with other data.
  RewardsCommonCollection& table = *AssetRef<RewardsCommonCollection>(RewardsCommonCollection::kAssetPath);
  const RewardsCommonData& shipped = table.RewardsCommon();
  EXPECT_GT(shipped.LoseScreen.FirstFail_Price, 0);
  EXPECT_GT(shipped.LoseScreen.MovesAmountForGold, 0);
  ASSERT_TRUE(shipped.GetBooster("SlingshotBooster"));
  EXPECT_FALSE(shipped.GetBooster("slingshotbooster"));
  EXPECT_FALSE(shipped.GetBooster(""));

  ApplyBundleOf("rewards", {{"RewardsCommon.json", R"({"$type": "RewardsCommonCollection", "_rewardsCommonData": {
      "LoseScreen": {"FirstFail_Price": 7},
      "RewardBooster": [{"Key": "GloveBooster", "Price": 40}, {"Key": "GloveBooster", "Price": 50}]}})"}});
  const RewardsCommonData& downloaded = table.RewardsCommon();
  EXPECT_EQ(downloaded.LoseScreen.FirstFail_Price, 7);
  EXPECT_EQ(downloaded.LoseScreen.MovesAmountForGold, 0) << "what a row leaves out is 0";
  EXPECT_FALSE(downloaded.GetBooster("SlingshotBooster"));
  const RewardsBoosterData* glove = downloaded.GetBooster("GloveBooster");
  ASSERT_TRUE(glove);
  EXPECT_EQ(glove->Price, 40) << "the first row with the key counts";
  // The row gives only a key and a price, so these three are a booster row's defaults, unlike the
  // lose screen's missing number, which reads as 0.
  EXPECT_EQ(glove->MultiBuySale, 10);
  EXPECT_EQ(glove->BuyMultiAmount, 3);
  EXPECT_EQ(glove->TutorReward, 4);
}

}  // namespace
}  // namespace ember
