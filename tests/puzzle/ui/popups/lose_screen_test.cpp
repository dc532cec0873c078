/*
 * Checks the price of extra moves on the lose screen: its growth with each purchase, its upper
 * limit, and what happens when the coins fall short. `Start` sets the first price and the factor
 * through the rewards configuration, puts the coins at zero and opens the screen. The tests then
 * buy moves and open the screen again to see the next offer.
 */
#include "puzzle/ui/popups/lose_screen.h"

#include <limits>

#include <gtest/gtest.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_text.h"
#include "support/game/popup_test.h"

namespace ember {
namespace {

class LoseScreenOffer : public PopupTest {
 public:
  void Start(int price, int factor) {
    AddResource("config/RewardsCommon.json", fmt::format(R"({{"$type": "RewardsCommonCollection",
        "_rewardsCommonData": {{"LoseScreen": {{"FirstFail_Price": {}, "FirstFail_Price_Multiplicator": {},
                                               "MovesAmountForGold": 5}}}}}})",
                                                         price, factor));
    StartInterface();
    contexts().playerData.ReplaceCoinsLevel(0);
    // The cast is unchecked, so the popup opened under this name must be a `LoseScreen`. The
    // pointer is kept and used again after the screen is reopened.
    screen = &static_cast<LoseScreen&>(Open("LoseScreen"));
  }

  /// Buys as the button does, with coins enough, and reopens the screen for the next offer.
  void Buy() {
    // The largest possible balance covers any price, so a purchase made here cannot fail for want
    // of coins.
    Contexts::SetCoins(std::numeric_limits<int>::max());
    screen->BuyMovesLogic(screen->GetCurrentFailPrice(), 5, contexts().playerData, false);
    Settle();
    Open("LoseScreen");
  }

  std::string ShownPrice() const {
    return screen->BuyButton_FirstFail->GetNode().At("Price/Value").Require<UiText>().text;
  }

  LoseScreen* screen = nullptr;
};

TEST_F(LoseScreenOffer, ThePriceGrowsByTheFactorWithEachPurchase) {
  Start(100, 2);
  EXPECT_EQ(ShownPrice(), "100");
  EXPECT_EQ(screen->BuyButton_FirstFail->GetNode().At("Label").Require<UiText>().text, "<size=200%>+5</size>");
  Buy();
  EXPECT_EQ(ShownPrice(), "200");
  Buy();
  EXPECT_EQ(ShownPrice(), "400");
  EXPECT_FALSE(screen->WatchAd_FirstFail->GetNode().IsActiveSelf()) << "the video offer stays hidden";
}

TEST_F(LoseScreenOffer, APriceBeyondWhatCoinsCanHoldStopsThereAndNeverPays) {
  // Six purchases bring the price to 900,000,000. The seventh would make it 9,000,000,000, above
  // the int limit of 2,147,483,647, so the remaining rounds run at that limit.
  Start(900, 10);
  for (int purchase = 0; purchase < 12; ++purchase) {
    const int price = screen->GetCurrentFailPrice();
    ASSERT_GT(price, 0) << "purchase " << purchase;
    // The player holds exactly the price, so a balance of 0 proves that all of it was taken. A
    // price that had wrapped below zero would add coins instead.
    Contexts::SetCoins(price);
    screen->BuyMovesLogic(price, 5, contexts().playerData, false);
    ASSERT_EQ(Contexts::Coins(), 0) << "purchase " << purchase;
    Settle();
    Open("LoseScreen");
  }
  EXPECT_EQ(screen->GetCurrentFailPrice(), std::numeric_limits<int>::max());
}

TEST_F(LoseScreenOffer, WithTooFewCoinsNothingChangesAndTheScreenStays) {
  Start(100, 2);
  // One coin short of the price, the closest balance that must still be refused.
  Contexts::SetCoins(99);
  screen->BuyMovesLogic(screen->GetCurrentFailPrice(), 5, contexts().playerData, false);
  Settle();
  EXPECT_EQ(Contexts::Coins(), 99);
  EXPECT_EQ(screen->PurchasesMade(), 0);
  EXPECT_TRUE(IsShown("Shop")) << "for the coins that are missing";
  Close("Shop");
  Settle();
  EXPECT_TRUE(IsShown("LoseScreen"));

  Contexts::SetCoins(100);
  screen->OnBuyMovesButtonClicked();
  screen->OnBuyMovesButtonClicked();
  EXPECT_EQ(screen->PurchasesMade(), 1) << "a second tap while the first is carried out does nothing";
  EXPECT_EQ(Contexts::Coins(), 0);
}

}  // namespace
}  // namespace ember
