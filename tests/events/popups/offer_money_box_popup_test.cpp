/*
 * Opens the money box popup with chosen amounts of coins and checks its texts, pictures, progress
 * bar, buy button and the amount written to the calendar entry. Coins are stored in the shared
 * player data before the popup opens, since the popup derives its state from them and from the
 * event's bounds. One popup serves several showings in a test, so it is closed and given time
 * before it opens again. The information popup is reached from its button and leads back to it.
 */
#include "events/popups/offer_money_box_popup.h"

#include "ecs/contexts/game_ui_context.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "events/buttons/event_info_popup_button.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/calendar/mini_event_data.h"
#include "events/popups/event_info_popup.h"
#include "events/systems/events_town.h"

namespace ember {
namespace {

// The first box runs from 100 to 500. The second has 0 for both bounds, so a share of its maximum
// cannot be worked out by plain division.
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "box", "type": "Offer", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "event_class_name": "MoneyBoxEventBehaviour", "popup_prefab_name": "OfferMoneyBoxPopup",
   "key_value": [{"key": "min_value", "value": "100"}, {"key": "max_value", "value": "500"},
                 {"key": "coins_coeff", "value": "4"}]},
  {"id": "bottomless", "type": "Offer", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "event_class_name": "MoneyBoxEventBehaviour", "popup_prefab_name": "OfferMoneyBoxPopup",
   "key_value": [{"key": "min_value", "value": "0"}, {"key": "max_value", "value": "0"}]}]})";

class MoneyBoxPopup : public EventsTown {
 public:
  MoneyBoxPopup() : EventsTown(kCalendar) { Start(); }

  // Does not wait, unlike many opening helpers, so that a test can look at the bar in the first
  // ticks. Callers wait themselves before they read settled values.
  static OfferMoneyBoxPopup& Open(std::string_view eventId, int coins) {
    contexts().playerData.ReplaceCoinsInBox(coins);
    GameUIEntity& entity = contexts().FindOrCreatePopup("OfferMoneyBoxPopup");
    auto& popup = entity.instance().value->GetNode().Require<OfferMoneyBoxPopup>();
    popup.eventName = eventId;
    entity.SetOpen(true);
    return popup;
  }

  void CloseIt(OfferMoneyBoxPopup& popup) {
    popup.Close();
    Wait(1);
  }

  // Reads the amount from the calendar entry instead of the popup. The cast to a reference throws
  // if the entry is not an offer, which fails the test instead of reading a wrong type.
  static int PaidForTheBox(std::string_view eventId) {
    const auto entry = contexts().playerData.miniEventsListData().value->GetCalendarEvent(eventId);
    return dynamic_cast<const CalendarOfferHandler&>(*entry).coins_amount;
  }

  // The state doubles as an index: 0 is below the minimum, 1 between the bounds, 2 at the maximum.
  // A value outside the vector is not checked.
  static std::string Shown(const OfferMoneyBoxPopup& popup, int state) {
    return popup.states[static_cast<std::size_t>(state)].currentCoinsText->text;
  }
};

TEST_F(MoneyBoxPopup, ShowsTheBoxBetweenItsBoundsAndSellsAtMostItsMost) {
  struct Case {
    int coins;
    int state;
    const char* shown;
    float fill;
    bool barShown;
    bool canBuy;
  };
  // With bounds 100 and 500, 0 coins are too few to sell. 300 gives 300 / 500 = 0.6 and can be
  // bought. 700 is cut to 500, fills the bar to 1 and hides it, yet still sells.
  for (const Case& c :
       {Case{0, 0, "0", 0, true, false}, Case{300, 1, "300", 0.6f, true, true}, Case{700, 2, "500", 1, false, true}}) {
    SCOPED_TRACE(c.coins);
    OfferMoneyBoxPopup& popup = Open("box", c.coins);
    Wait(1);
    EXPECT_EQ(popup.coinsMinValueText->text, "100");
    EXPECT_EQ(popup.coinsMaxValueText->text, "500");
    EXPECT_FLOAT_EQ(popup.coinsMinValueText->GetNode().Anchors().Center().x, 0.2f) << "the least stands at 100 of 500";
    EXPECT_EQ(Shown(popup, c.state), c.shown);
    // The picture is picked with the same index as the texts, so text and image cannot drift apart
    // unnoticed.
    EXPECT_EQ(popup.states[static_cast<std::size_t>(c.state)].mainImage->sprite,
              popup.imageStates[static_cast<std::size_t>(c.state)]);
    EXPECT_TRUE(popup.states[static_cast<std::size_t>(c.state)].descText->IsActiveSelf());
    EXPECT_FLOAT_EQ(popup.progressBarImage->fillAmount, c.fill);
    EXPECT_EQ(popup.progressBarImage->GetNode().IsActiveSelf(), c.barShown);
    EXPECT_EQ(popup.purchaseButton->interactable, c.canBuy);
    EXPECT_EQ(popup.infoButton->state, c.state);
    // Ties the price side to the display: for 700 coins held, both must say 500.
    EXPECT_EQ(PaidForTheBox("box"), std::stoi(c.shown)) << "buying pays what is shown";
    CloseIt(popup);
  }
}

TEST_F(MoneyBoxPopup, TheBarMovesOnFromWhereItStoodLastTime) {
  // The reference is kept through the second opening below, which relies on the same popup being
  // used again.
  OfferMoneyBoxPopup& popup = Open("box", 100);
  Wait(1);
  EXPECT_FLOAT_EQ(popup.progressBarImage->fillAmount, 0.2f);
  CloseIt(popup);
  Open("box", 400);
  // Two ticks are too short for the bar to move visibly, so it still shows 100 / 500 = 0.2. After
  // the wait it has reached 400 / 500 = 0.8.
  Tick(2);
  EXPECT_FLOAT_EQ(popup.progressBarImage->fillAmount, 0.2f);
  Wait(1);
  EXPECT_FLOAT_EQ(popup.progressBarImage->fillAmount, 0.8f);
}

TEST_F(MoneyBoxPopup, ABoxThatHoldsNothingAtMostIsFullAndSellsNothing) {
  // 250 coins against a maximum of 0 count as full: state 2, a bar of 1 and 0 coins for sale. The
  // minimum mark must rest at 0 and not at the undefined result of 0 / 0.
  OfferMoneyBoxPopup& popup = Open("bottomless", 250);
  Wait(1);
  EXPECT_EQ(Shown(popup, 2), "0");
  EXPECT_FLOAT_EQ(popup.progressBarImage->fillAmount, 1);
  EXPECT_FLOAT_EQ(popup.coinsMinValueText->GetNode().Anchors().Center().x, 0);
  EXPECT_EQ(PaidForTheBox("bottomless"), 0);
}

TEST_F(MoneyBoxPopup, TheInformationTellsTheStateAndLeadsBack) {
  // 300 lies between 100 and 500, so the information must use the text of the middle state, in
  // which the box can be opened or filled further.
  OfferMoneyBoxPopup& popup = Open("box", 300);
  Wait(1);
  popup.infoButton->OnInfoButtonClick();
  Wait(1);
  ASSERT_TRUE(contexts().IsPopupOpened("MoneyBoxInfoPopup"));
  auto& info = contexts().GetPopup("MoneyBoxInfoPopup")->GetNode().Require<EventInfoPopup>();
  EXPECT_EQ(info.descriptionElement->text,
            "You can open the box now and take its coins, or win more levels until it holds the amount on the right.");
  EXPECT_FALSE(contexts().IsPopupOpened("OfferMoneyBoxPopup"));
  // Closing the information is what brings the first popup back; nothing else in the test opens it
  // again.
  info.OnCloseButton();
  Wait(1);
  EXPECT_TRUE(contexts().IsPopupOpened("OfferMoneyBoxPopup"));
}

}  // namespace
}  // namespace ember
