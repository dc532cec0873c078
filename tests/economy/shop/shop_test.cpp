/*
 * Opens the shop in a running town and checks which cards it lists, how they sit in the list and
 * what they grant. The helpers drive it by taps on node paths and read the results from the scene
 * and from the player's data. Level, balance and daily claim are set before the shop opens, and a
 * changed catalogue is followed by a new opening, because the tests judge the cards as an opening
 * lays them out.
 */
#include "economy/shop/shop.h"

#include <algorithm>
#include <cmath>

#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/layout/layout_source.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/game_product_manager.h"
#include "social/rate_us/rate_us_popup.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

constexpr const char* kGrid = "Shop/Frame/Body/List/Grid/";
// Shown() walks this list and keeps its order, so the expected lists in the tests must follow the
// same order.
const std::vector<std::string> kItems = {"Free", "Handful", "Satchel", "Purse", "Sack", "Chest", "Barrel", "Hoard"};

class ShopPopup : public TownTest {
 public:
  ShopPopup() {
    EnterTown();
    // Rated already, so that the request to rate the game does not open over the levels that the tests set.
    contexts().playerData.SetIntValue(RateUsPopup::kRatedKey, 1);
  }

  static PlayerDataContext& Player() { return contexts().playerData; }
  /// Also when it is hidden.
  static Node& Item(std::string_view name) {
    return contexts().GetPopup<Shop>()->GetNode().At("Frame/Body/List/Grid/" + std::string(name));
  }
  static std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const std::string& item : kItems) {
      if (Item(item).IsActive()) shown.push_back(item);
    }
    return shown;
  }
  /// How much further the shown cards stand from the list's top than from its bottom, as a share of the list's height;
  /// 0 when they stand in its middle. Fails unless they stand wholly inside it.
  static float OffCentre() {
    const Rect list = ScreenRectOf(*Scenes().FindNode("Shop/Frame/Body/List"));
    // Both start at the opposite edge, so that the first card replaces them. With a list from 0 to
    // 100 and cards from 10 to 94 the gaps are 10 and 6, and the result is |10 - 6| / 100 = 0.04,
    // just inside the 0.05 that the tests allow.
    float low = list.max.y;
    float high = list.min.y;
    for (const std::string& item : Shown()) {
      const Rect card = ScreenRectOf(Item(item).At("Card"));
      low = std::min(low, card.min.y);
      high = std::max(high, card.max.y);
    }
    EXPECT_TRUE(low >= list.min.y && high <= list.max.y) << "the cards reach out of the list";
    return std::abs((low - list.min.y) - (list.max.y - high)) / (list.max.y - list.min.y);
  }
  static std::string Balance() { return Scenes().FindNode("Shop/Frame/Body/Balance/Value")->Require<UiText>().text; }

  void Open() {
    TapNode("Buttons/Shop");
    AwaitNode("Shop/Frame/Close");
    Wait(0.5);
  }
  void Close() {
    TapNode("Shop/Frame/Close");
    Wait(1);
  }
  // The tap goes to the product view inside the card, so the item must be shown and must not be
  // serving as the expander at that moment.
  void Take(std::string_view item) {
    TapNode(kGrid + std::string(item) + "/Card/Product/Take");
    Tick(2);
  }
};

TEST_F(ShopPopup, OpensWithItsFirstItemsAndExpandsToAll) {
  using Items = std::vector<std::string>;
  // Level 6 lies just below the level that brings the free coins, and 7 has them; a claim on the
  // same day hides them again. Collapsed, the list ends with Sack in all three cases, so the free
  // card is added to the other four and replaces none of them.
  const struct {
    int level;
    bool takenToday;
    Items collapsed;
    Items expanded;
  } cases[] = {
      {6,
       false,
       {"Handful", "Satchel", "Purse", "Sack"},
       {"Handful", "Satchel", "Purse", "Sack", "Chest", "Barrel", "Hoard"}},
      {7, false, {"Free", "Handful", "Satchel", "Purse", "Sack"}, kItems},
      {7,
       true,
       {"Handful", "Satchel", "Purse", "Sack"},
       {"Handful", "Satchel", "Purse", "Sack", "Chest", "Barrel", "Hoard"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.takenToday ? ", taken" : ""));
    Contexts::SetMatch3Level(c.level);
    Player().ReplaceFreeDailyCoinsClaimed(c.takenToday);
    Tick(2);
    Open();
    EXPECT_EQ(Shown(), c.collapsed);
    EXPECT_LT(OffCentre(), 0.05F) << "the first cards leave the list empty on one side";
    EXPECT_TRUE(Scenes().FindNode(std::string(kGrid) + "Sack/Card/Expand")) << "the last one shown expands";
    EXPECT_FALSE(Scenes().FindNode(std::string(kGrid) + "Sack/Card/Product"));

    TapNode(std::string(kGrid) + "Sack/Card/Expand");
    Wait(1);
    EXPECT_TRUE(contexts().GetPopup<Shop>()->IsExpanded());
    EXPECT_EQ(Shown(), c.expanded);
    EXPECT_LT(OffCentre(), 0.05F);
    EXPECT_TRUE(Scenes().FindNode(std::string(kGrid) + "Sack/Card/Product")) << "and is then a product";
    // Once expanded, Sack must look like an ordinary product, so its background has to be the same
    // sprite as Handful's.
    EXPECT_EQ(Item("Sack").At("Card").Require<UiImage>().sprite, Item("Handful").At("Card").Require<UiImage>().sprite);
    Close();
  }
}

TEST_F(ShopPopup, GrantsWhatIsTakenAndShowsTheBalanceInGroups) {
  // The last group, 067, shows that a group keeps its leading zero. Handful then adds 500, which
  // makes 1 234 567.
  Contexts::SetCoins(1'234'067);
  Open();
  EXPECT_EQ(Balance(), "1 234 067");
  EXPECT_EQ(Item("Barrel").At("Card/Product/Gold/Value").Require<UiText>().text, "6 000");
  Take("Handful");
  EXPECT_EQ(Contexts::Coins(), 1'234'567);
  EXPECT_EQ(Balance(), "1 234 567") << "at once, while it is open";
  Close();
  EXPECT_EQ(Scenes().FindNode("Top/Coins/Value")->Require<UiText>().text, "1 234 567");
}

TEST_F(ShopPopup, OffersTheCoinsOfTheDayOnceFromLevelSeven) {
  Contexts::SetMatch3Level(7);
  Tick(2);
  Contexts::SetCoins(100);
  Open();
  ASSERT_TRUE(Item("Free").IsActive());
  Take("Free");
  // The coins of the day are 150, on top of the 100 set above.
  EXPECT_EQ(Contexts::Coins(), 250);
  EXPECT_TRUE(Player().freeDailyCoinsClaimed().claimedToday);
  EXPECT_FALSE(Item("Free").IsActive()) << "at once";
  Close();
  Open();
  EXPECT_FALSE(Item("Free").IsActive());
}

TEST_F(ShopPopup, GivesALoneContentTheWholeRow) {
  // Collects the preferred width of each content slot that is itself switched on, so the length of
  // the result also tells how many slots are in use.
  const auto widths = [] {
    std::vector<float> found;
    for (const char* content : {"First", "Second"}) {
      const Node& view = Item("Satchel").At(std::string("Card/Product/Contents/") + content);
      if (view.IsActiveSelf()) found.push_back(view.Require<LayoutItem>().preferredWidth);
    }
    return found;
  };
  Open();
  EXPECT_EQ(widths(), (std::vector<float>{118, 118}));
  Close();

  // A copy is changed and swapped in, so the catalogue that the first opening used stays as it
  // was. With one content left, a single slot takes 300 where two took 118 each.
  auto catalogue = std::make_shared<GameProductManager>(*contexts().shared.gameProductManager().value);
  catalogue->ProductsDescs[2].Products.resize(1);
  contexts().shared.ReplaceGameProductManager(catalogue);
  Open();
  EXPECT_EQ(widths(), (std::vector<float>{300}));
}

}  // namespace
}  // namespace ember
