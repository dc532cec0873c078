/*
 * Opens three offer popups built from one shared layout and checks what each makes of its event's
 * data: coins, boosters, both or neither. The fixture registers the layout under three names,
 * starts the town, then swaps each event's behaviour for a counter, so a press on the buy button
 * can be followed to the event that receives it. Popup and event are tied by the event name, which
 * is set before the popup opens. A closing popup needs a wait before its effects are read.
 */
#include "events/popups/offer_common_popup.h"

#include "economy/windows/reward_element.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "events/behaviours/i_buy_offer_ability.h"
#include "events/systems/events_town.h"

namespace ember {
namespace {

// The pack lists four products, of which one is coin and three are boosters, while the layout has
// two booster places. Its coin product of 9 differs from coins_amount 500, so a mix-up of the two
// would show in the coin text.
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "pack", "type": "Offer", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "popup_prefab_name": "PackPopup", "coins_amount": 500, "discount_percent": 30, "event_name_loc_key": "no_such_key",
   "rewards": [{"products": [{"reward": "Sling", "amount": 2}, {"reward": "coin", "amount": 9},
                             {"reward": "Glove", "amount": 1}, {"reward": "Zivaver", "amount": 3}]}]},
  {"id": "coins", "type": "Offer", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "popup_prefab_name": "CoinsPopup", "coins_amount": 200},
  {"id": "nothing", "type": "Offer", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "popup_prefab_name": "NothingPopup"}]})";

// The paths under OfferCommonPopup must match the children added under "Frame/Body" below.
// "Frame/Ribbon/Title" is not added here, so it has to come from "kit/popup".
constexpr const char* kPopup = R"({"extends": "kit/popup", "active": false,
    "behaviours": {"OfferCommonPopup": {"offerTitle": "Frame/Ribbon/Title", "offerDiscount": "Frame/Body/Discount",
        "purchaseButton": "Frame/Body/Buy", "coinReward": "Frame/Body/Coins", "boosterLayout": "Frame/Body/Boosters",
        "rewardElements": ["Frame/Body/Boosters/One", "Frame/Body/Boosters/Two"]}},
    "override": {"Frame/Body": {"children": [
      {"name": "Discount", "extends": "kit/label"},
      {"name": "Buy", "extends": "kit/button"},
      {"name": "Coins", "extends": "events/test_reward_element"},
      {"name": "Boosters", "children": [{"name": "One", "extends": "events/test_reward_element"}, {"name": "Two", "extends": "events/test_reward_element"}]}]}}})";

constexpr const char* kElement = R"({"size": [100, 100],
    "behaviours": {"RewardElement": {"imageElement": "Icon", "textElement": "Count"}},
    "children": [{"name": "Icon", "extends": "kit/icon"}, {"name": "Count", "extends": "kit/label"}]})";

/// An offer's behaviour that counts what the popup asks of it.
class CountingOffer final : public IEventBehaviour, public IBuyOfferAbility {
 public:
  // Buy and Success are counted apart, because one press has to lead to both.
  void Buy() override { ++bought; }
  void Success() override { ++succeeded; }
  void Execute(PlayerDataEntity&) override {}
  void Progress() override {}
  void GiveReward() override {}
  void TimerUpdate(PlayerDataEntity&) override {}
  void TimerOver() override {}
  void LiveCompletedForEvent(const std::string&) override {}
  bool CheckConditions() override { return true; }
  void SetOfferID(const std::string&) override {}
  void DoContinueAfterSleep() override {}
  void DoSleep() override {}
  void LevelChanged() override {}
  void LevelCompleted() override {}
  void LevelFailed() override {}
  void ClearInterface(const std::string&) override {}

  int bought = 0;
  int succeeded = 0;
};

class OfferPopups : public EventsTown {
 public:
  // The order matters: templates are registered before Start, and behaviours are replaced after
  // it, when the event entities can be looked up by id.
  OfferPopups() : EventsTown(kCalendar) {
    AddResource("templates/events/test_reward_element.json", kElement);
    for (const char* name : {"PackPopup", "CoinsPopup", "NothingPopup"}) {
      AddResource(fmt::format("templates/popups/{}.json", name), kPopup);
    }
    Start();
    for (const char* id : {"pack", "coins", "nothing"}) {
      offers[id] = std::make_shared<CountingOffer>();
      // The map and the event entity share the same counter object, so a test reads the very
      // counts that the popup raised.
      contexts().playerData.GetEventById(id).ReplaceEventBehaviour(offers[id]);
    }
  }

  // Takes the popup's script from its node, names the event, and only then opens it. The wait lets
  // the opening run, so the caller gets a popup that is already filled.
  OfferCommonPopup& OpenFor(std::string_view popupName, std::string_view eventId) {
    GameUIEntity& entity = contexts().FindOrCreatePopup(popupName);
    OfferCommonPopup& popup = entity.instance().value->GetNode().Require<OfferCommonPopup>();
    popup.eventName = eventId;
    entity.SetOpen(true);
    Wait(1);
    return popup;
  }

  static bool IsShown(const Ref<RewardElement>& element) { return element->GetNode().IsActive(); }
  static std::string Text(const Ref<RewardElement>& element) { return element->textElement->text; }

  std::map<std::string, std::shared_ptr<CountingOffer>, std::less<>> offers;
};

TEST_F(OfferPopups, ShowTheCoinsAndTheBoostersThatFit) {
  OfferCommonPopup& pack = OpenFor("PackPopup", "pack");
  EXPECT_EQ(pack.offerDiscount->text, "30%");
  EXPECT_EQ(pack.offerTitle->text, "Special offer") << "a title without a text falls back on the default one";
  EXPECT_TRUE(pack.purchaseButton->interactable);
  ASSERT_TRUE(IsShown(pack.coinReward));
  EXPECT_EQ(Text(pack.coinReward), "500");
  EXPECT_EQ(pack.coinReward->GetNode().LocalScale(), Vec3(1));
  EXPECT_TRUE(pack.boosterLayout->IsActive());
  // Sling takes the first place with x2, the coin entry is passed over, and Glove takes the second
  // with x1. Zivaver with 3 is left without a place. If the coin entry used up a place, the second
  // text would be x9.
  EXPECT_EQ(Text(pack.rewardElements[0]), "x2");
  EXPECT_EQ(pack.rewardElements[0]->imageElement->sprite.Name(), "icons/rewardSling");
  EXPECT_EQ(Text(pack.rewardElements[1]), "x1") << "the coins among the products are no booster";
  pack.Close();
  Wait(1);
  // The button was usable while the popup was open, so this shows that closing is what switches it
  // off.
  EXPECT_FALSE(pack.purchaseButton->interactable);

  OfferCommonPopup& coins = OpenFor("CoinsPopup", "coins");
  EXPECT_EQ(Text(coins.coinReward), "200");
  // Compare the pack above, where boosters stand beside the coins and the scale stays 1.
  EXPECT_EQ(coins.coinReward->GetNode().LocalScale(), Vec3(1.5f, 1.5f, 0)) << "alone, the coins stand out";
  EXPECT_FALSE(coins.boosterLayout->IsActive());
  coins.Close();
  Wait(1);

  OfferCommonPopup& nothing = OpenFor("NothingPopup", "nothing");
  EXPECT_FALSE(IsShown(nothing.coinReward) || nothing.boosterLayout->IsActive());
}

TEST_F(OfferPopups, APressBuysTheOfferOfItsOwnPopupOnce) {
  OpenFor("PackPopup", "pack");
  OfferCommonPopup& coins = OpenFor("CoinsPopup", "coins");
  // Both presses come before any wait, so the second arrives while the popup has not yet had time
  // to close. It must not reach Buy again.
  coins.purchaseButton->clicked.Raise();
  coins.purchaseButton->clicked.Raise();
  Wait(1);
  EXPECT_EQ(offers["coins"]->bought, 1);
  EXPECT_EQ(offers["coins"]->succeeded, 1);
  EXPECT_EQ(offers["pack"]->bought, 0) << "another offer's popup buys nothing";
  EXPECT_FALSE(contexts().IsPopupOpened("CoinsPopup"));

  // The counter is never reset, so 2 means one purchase from the earlier showing and one from this
  // one.
  OfferCommonPopup& again = OpenFor("CoinsPopup", "coins");
  again.purchaseButton->clicked.Raise();
  EXPECT_EQ(offers["coins"]->bought, 2) << "a new showing can be bought again";
}

}  // namespace
}  // namespace ember
