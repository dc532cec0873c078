/*
 * Grants catalogue products through InAppManager without a payment and checks what the player ends
 * up with. The fixture swaps in a small catalogue, fixes coins and lives at known values and
 * counts the purchase event, so the tests can compare plain numbers. They then ask for products by
 * id and read coins, boosters, lives and pending saves back from the player's data.
 */
#include "economy/shop/in_app_manager.h"

#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "ecs/contexts/shared_context.h"
#include "foundation/config/game_product_manager.h"
#include "persistence/boosters/booster_data.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

class Products : public TownTest {
 public:
  Products() {
    EnterTown();
    auto catalogue = std::make_shared<GameProductManager>();
    // "twin" shares the BaseInAppId "pack" with the first product: a lookup that took the later
    // one would end at 200 + 7 = 207 coins instead of 1200.
    catalogue->ProductsDescs = {
        {.Id = "pack",
         .CoinsAmount = 1000,
         .Products = {{BoosterType::Sling, 2}, {BoosterType::Glove, 3}},
         .BaseInAppId = "pack"},
        {.Id = "lives", .CoinsAmount = 10, .LivesAmount = 4, .BaseInAppId = "lives"},
        {.Id = "odd", .CoinsAmount = 1, .Products = {{BoosterType::Unknown, 5}}, .BaseInAppId = "odd"},
        {.Id = "twin", .CoinsAmount = 7, .BaseInAppId = "pack"},
    };
    contexts().shared.ReplaceGameProductManager(catalogue);
    Tick(2);
    Contexts::SetCoins(200);
    Player().ReplaceLives(1);
    Tick(2);
    // Whatever was asked to be saved before is out of the way.
    for (PlayerDataEntity& request : Player().Group(PlayerDataMatcher::SaveData()).Entities()) request.Destroy();
    inApp.CoinsBuyEvent.Add(&listener, [this] { ++raised; });
  }

  static PlayerDataContext& Player() { return contexts().playerData; }
  static int Boosters(const char* id) { return Player().boosterData().value->GetInfo(id)->Amount.Data(); }

  InAppManager inApp{contexts()};
  Object listener;
  int raised = 0;
};

TEST_F(Products, GrantTheFirstProductOfTheExactIdWithoutPayment) {
  const int slings = Boosters(BoosterData::SLINGSHOT_BOOSTER);
  const int gloves = Boosters(BoosterData::GLOVE_BOOSTER);

  inApp.GetProductForFreeWithId("pack");
  EXPECT_EQ(Contexts::Coins(), 1200) << "the first of the two with that id";
  EXPECT_EQ(Boosters(BoosterData::SLINGSHOT_BOOSTER), slings + 2);
  EXPECT_EQ(Boosters(BoosterData::GLOVE_BOOSTER), gloves + 3);
  EXPECT_TRUE(Player().HaveCurrentSaveData(DataTypes::Resources));
  EXPECT_EQ(raised, 1);

  // An id that differs in case or is not in the catalogue must change nothing: the coins stay at
  // 1200 and the event is not raised a second time.
  for (const char* unknown : {"Pack", "", "free_coins"}) {
    SCOPED_TRACE(unknown);
    inApp.GetProductForFreeWithId(unknown);
    EXPECT_EQ(Contexts::Coins(), 1200);
    EXPECT_EQ(raised, 1);
  }
}

// One life plus four gives 5, and 200 + 10 gives 210 coins. Unlike after the booster pack, no save
// of the resources is pending right after the grant.
TEST_F(Products, WithLivesLeaveTheSaveToTheLivesCountdown) {
  inApp.GetProductForFreeWithId("lives");
  EXPECT_EQ(Player().lives().value.Data(), 5);
  EXPECT_EQ(Contexts::Coins(), 210);
  EXPECT_FALSE(Player().HaveCurrentSaveData(DataTypes::Resources));
  EXPECT_EQ(raised, 1);
}

// The coin still arrives, 200 + 1 = 201, while the booster of unknown kind is dropped, so the
// inventory must not grow.
TEST_F(Products, OfAKindThatTheInventoryDoesNotKeepAddNoNamelessEntry) {
  const std::size_t entries = Player().boosterData().value->Infos.size();
  inApp.GetProductForFreeWithId("odd");
  EXPECT_EQ(Contexts::Coins(), 201);
  EXPECT_EQ(Player().boosterData().value->Infos.size(), entries);
}

}  // namespace
}  // namespace ember
