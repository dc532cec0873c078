/*
 * Checks the prices a pre-level booster offer shows and what buying from it does to the player's
 * coins and stock. The fixture writes the configuration first, then builds the popup with four
 * labels and gives it the booster to offer. The tests read those labels or press the buy handlers,
 * then look at the player's data.
 */
#include "puzzle/ui/preboosters/buy_prebooster_popup_match3.h"

#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/ui_text.h"
#include "persistence/boosters/booster_data.h"
#include "support/game/popup_test.h"

namespace ember {
namespace {

constexpr const char* kCross = BoosterData::CROSS_WITH_BOMB_PREBOOSTER;

/// The puzzle's offer of a pre-level booster, on the heads-up display, priced by a configuration of its own.
class PuzzlePreboosterOffer : public PopupTest {
 public:
  PuzzlePreboosterOffer() {
    AddResource("config/Preboosters.json", R"({"$type": "PreboosterConfig", "PreboosterInfos": [
        {"id": "CrossWithBombPresessionBooster", "boosterNameKey": "prebooster_bombs_name",
         "boosterDescriptionKey": "prebooster_bombs_desc", "unlockLevel": 9, "priceForOne": 100,
         "salePercentForMulti": 10, "multiAmount": 3}]})");
    StartInterface(R"([{"name": "Offer", "behaviours": {"BuyPreboosterPopupMatch3": {
        "_boosterSoloPrice": "Solo", "_boosterMultiPrice": "Pack", "_boosterMultiOldPrice": "Old",
        "_boosterMultiAmount": "Amount"}},
      "children": [{"name": "Solo", "behaviours": {"UiText": {}}}, {"name": "Pack", "behaviours": {"UiText": {}}},
                   {"name": "Old", "behaviours": {"UiText": {}}}, {"name": "Amount", "behaviours": {"UiText": {}}}]}])");
    contexts().playerData.ReplaceBoosterData(std::make_shared<BoosterData>());
    offer = &Ui("Hud/Offer").Require<BuyPreboosterPopupMatch3>();
    // The labels must be filled in by the end of this call, as the price test reads them without a
    // tick in between.
    offer->SetBoosterInfo(kCross, BoosterType::CrossWithBombPrebooster);
  }

  std::string Label(std::string_view name) const { return offer->GetNode().At(name).Require<UiText>().text; }
  // Returns a reference into the player's own data, so a test that writes to it changes what the
  // popup will read. It is looked up on each call and holds only while that booster data is in
  // place.
  static BoosterInfo& Entry() { return *contexts().playerData.boosterData().value->GetInfo(kCross); }

  BuyPreboosterPopupMatch3* offer = nullptr;
};

TEST_F(PuzzlePreboosterOffer, APackOfThreeAtTenPercentOffShowsTheFullPriceStruckAndCostsTheRest) {
  EXPECT_EQ(Label("Solo"), "100");
  EXPECT_EQ(Label("Old"), "300");
  // Three at 100 make the 300 shown as the old price, and 10 percent off leaves 270.
  EXPECT_EQ(Label("Pack"), "270");
  EXPECT_EQ(Label("Amount"), "x3");
}

TEST_F(PuzzlePreboosterOffer, ExactlyThePackPriceBuysItAndNothingIsChosen) {
  contexts().playerData.ReplaceCoinsLevel(0);
  // Exactly the pack price, so a check that asked for more coins than the price would refuse the
  // purchase.
  Contexts::SetCoins(270);
  // Starting from none, the 3 expected below can only be the pack.
  Entry().Amount = 0;
  offer->OnMultiBuyButtonClick();
  EXPECT_EQ(Contexts::Coins(), 0);
  EXPECT_EQ(Entry().Amount.Data(), 3);
  EXPECT_FALSE(Entry().WillBeUsed) << "a purchase never chooses the booster";

  // The pack took the last coin, so this single booster at 100 cannot be paid for, and the stock
  // has to stay at 3.
  offer->OnSoloBuyButtonClick();
  EXPECT_EQ(Contexts::Coins(), 0) << "too few coins change nothing";
  EXPECT_EQ(Entry().Amount.Data(), 3);
}

}  // namespace
}  // namespace ember
