/*
 * Checks a money box offer that fills with coins from won levels, changes its picture as it fills,
 * and pays out when bought. Its contents are the coinsInBox value in the player data, which the
 * tests read and also overwrite. A win adds the level's reward coins times a coefficient from the
 * calendar entry. The entry's minimum and maximum choose the state, and the maximum also caps what
 * a purchase pays, though not what the box can hold. After a success the event sleeps, and its
 * next run begins with an empty box.
 */
#include "events/behaviours/money_box_event_behaviour.h"

#include "engine/scene/scene_manager.h"
#include "engine/widgets/ui_image.h"
#include "events/buttons/event_money_box_button.h"
#include "events/calendar/events_calendar.h"
#include "events/events_helper.h"
#include "events/systems/events_town.h"

namespace ember {
namespace {

using BoxState = MoneyBoxEventBehaviour::eStates;

// The numbers are written as strings, so a value that is no number is possible too, and the
// coefficient test makes use of that.
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "box", "type": "Offer", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "event_class_name": "MoneyBoxEventBehaviour", "popup_prefab_name": "BoxPopup",
   "button_prefab_name": "TestMoneyBoxButton", "sleep_in_hours": 24,
   "key_value": [{"key": "min_value", "value": "300"}, {"key": "max_value", "value": "1500"},
                 {"key": "coins_coeff", "value": "3"}]}]})";

// The order of imageStates matters: the state's number is the index of the picture, so star, coin
// and badge stand for NonePurchasable, Purchasable and Full.
constexpr const char* kButton = R"({"extends": "kit/round_button", "size": [150, 150],
    "behaviours": {"EventMoneyBoxButton": {"eventImage": "Glyph", "timerLabel": "Timer/Value",
        "imageStates": ["kit/icon_star", "kit/icon_coin", "kit/badge"], "coinsPrefab": "TestFlyingCoin", "flyTime": 1}},
    "children": [{"name": "Timer", "extends": "kit/counter", "anchors": [0.5, 0], "size": [190, 56]}]})";

// The popup, the button and the coin template are all registered before Start, as the event's
// button is built from them when the town runs.
class MoneyBox : public EventsTown {
 public:
  MoneyBox() : EventsTown(kCalendar) {
    AddResource("templates/popups/BoxPopup.json",
                R"({"extends": "kit/popup", "active": false, "behaviours": {"EventPopupBase": {}}})");
    AddResource("templates/events/buttons/TestMoneyBoxButton.json", kButton);
    AddResource("templates/buttons/TestFlyingCoin.json", R"({"name": "TestFlyingCoin", "extends": "kit/icon"})");
    Start();
  }

  static PlayerDataEntity& Event() { return contexts().playerData.GetEventById("box"); }
  static MoneyBoxEventBehaviour& Behaviour() {
    return dynamic_cast<MoneyBoxEventBehaviour&>(*Event().eventBehaviour().value);
  }
  static EventMoneyBoxButton& Button() { return dynamic_cast<EventMoneyBoxButton&>(*Event().eventButton().value); }
  // The calendar's live entry, returned by reference. A change made through it takes effect at the
  // next win, without a restart.
  static CalendarBaseEventHandler& Entry() { return *EventsHelper::GetMiniEventCalendar(contexts())->GetEvent("box"); }
  // Changes a pair that exists and adds none, so an unknown key has no effect.
  static void SetValue(const std::string& key, const std::string& value) {
    for (KeyValue& pair : Entry().key_value) {
      if (pair.key == key) pair.value = value;
    }
  }
  static int Box() { return contexts().playerData.coinsInBox().value; }

  /// A won level that paid `coins`, as the puzzle's event reactions report it, and the level number that it raises.
  void WinLevel(int coins) {
    // The reward has to be in the player data before LevelCompleted, which takes no argument and
    // works out its deposit from there.
    contexts().playerData.ReplaceMatch3LevelRewardCoins(coins);
    Behaviour().LevelCompleted();
    Contexts::SetMatch3Level(Contexts::Match3Level() + 1);
    Tick(2);
  }
  // Finds a coin by node name, which works because the coin template gives its root that same
  // name.
  static bool CoinsAreFlying() { return Scenes().FindNode("TestFlyingCoin") != nullptr; }
};

TEST_F(MoneyBox, IsEmptyAtItsStartAndFillsByItsCoefficientPastItsMaximum) {
  ASSERT_TRUE(Event().hasEventButton());
  EXPECT_EQ(Box(), 0);
  struct Case {
    const char* coeff;
    int coins;
    int added;
  };
  // A positive coefficient multiplies the coins: 3 x 20 gives 60. Zero or a negative one is
  // replaced by 4, so "0" with 20 coins adds 80 and "-2" with 10 adds 40. Text that is no number
  // adds nothing.
  for (const Case& c : {Case{"3", 20, 60}, Case{"0", 20, 80}, Case{"-2", 10, 40}, Case{"many", 20, 0}, Case{"7", 0, 0},
                        Case{"3", 500, 1500}}) {
    SetValue("coins_coeff", c.coeff);
    // The box is not emptied between the cases, so each one is measured by its difference.
    // Together they make 60 + 80 + 40 + 1500 = 1680.
    const int before = Box();
    WinLevel(c.coins);
    EXPECT_EQ(Box() - before, c.added) << c.coeff << " x " << c.coins;
  }
  EXPECT_EQ(Box(), 1680) << "the box holds more than its maximum";
  EXPECT_EQ(Behaviour().GetCurrentState(), static_cast<int>(BoxState::Full));

  // The pair itself is removed, which differs from a coefficient of "0": a missing key adds
  // nothing, while "0" falls back to 4.
  std::erase_if(Entry().key_value, [](const KeyValue& pair) { return pair.key == "coins_coeff"; });
  WinLevel(20);
  EXPECT_EQ(Box(), 1680) << "without a coefficient nothing goes in";

  Behaviour().LevelFailed();
  Tick();
  EXPECT_EQ(Box(), 1680) << "a loss takes nothing out";
}

TEST_F(MoneyBox, ItsStateFollowsTheBoundsAndShowsOnTheButton) {
  const std::vector<std::string> pictures = {"kit/icon_star", "kit/icon_coin", "kit/badge"};
  // Each bound is tested on both sides. The minimum belongs to Purchasable, so 299 is too little
  // and 300 is enough, and the maximum belongs to Full, so 1499 is not full and 1500 is.
  for (const auto& [coins, state] : std::vector<std::pair<int, BoxState>>{{0, BoxState::NonePurchasable},
                                                                          {299, BoxState::NonePurchasable},
                                                                          {300, BoxState::Purchasable},
                                                                          {1499, BoxState::Purchasable},
                                                                          {1500, BoxState::Full},
                                                                          {9000, BoxState::Full}}) {
    contexts().playerData.ReplaceCoinsInBox(coins);
    EXPECT_EQ(Behaviour().GetCurrentState(), static_cast<int>(state)) << coins;
    // The state is worked out from the coins whenever it is asked for, but the picture on the
    // button is checked after a level change has refreshed it.
    Behaviour().LevelChanged();
    EXPECT_EQ(Button().eventImage->sprite, SpriteRef(pictures[static_cast<std::size_t>(state)])) << coins;
  }
  // The box still holds 9000 coins from the last row, yet a behaviour whose id has no calendar
  // entry has no bounds to compare with and reports NonePurchasable.
  MoneyBoxEventBehaviour stranger;
  stranger.SetOfferID("no_such_box");
  EXPECT_EQ(stranger.GetCurrentState(), static_cast<int>(BoxState::NonePurchasable));
}

TEST_F(MoneyBox, CoinsFlyToTheButtonAfterAWinInTownUnlessTheBoxIsFull) {
  WinLevel(20);
  ASSERT_EQ(Box(), 60);
  // The flight does not have to start in the same frame as the win, so the coin is waited for, up
  // to 3 seconds.
  EXPECT_TRUE(WaitFor([] { return CoinsAreFlying(); }, 3)) << "the coins of a win fly into the box";
  // Longer than the flyTime of 1 set in the button template, so the coins have had time to land
  // and be removed.
  Wait(3);
  EXPECT_FALSE(CoinsAreFlying()) << "and are gone once they have landed";

  Behaviour().LevelChanged();
  Wait(3);
  EXPECT_FALSE(CoinsAreFlying()) << "a level change without a win flies nothing";

  contexts().playerData.ReplaceCoinsInBox(1500);
  WinLevel(20);
  Wait(3);
  EXPECT_FALSE(CoinsAreFlying()) << "a full box takes no flight";
}

TEST_F(MoneyBox, ABuyPaysWhatTheBoxHoldsAtMostItsMaximumAndTheNextRunStartsEmpty) {
  auto offer = EventsHelper::GetMiniEventCalendar(contexts())->GetOffer("box");
  ASSERT_TRUE(offer);
  // Above the maximum the payment is cut, so 1700 pays 1500. Between the bounds the whole content
  // is paid, so 420 pays 420.
  for (const auto& [held, paid] : std::vector<std::pair<int, int>>{{1700, 1500}, {420, 420}}) {
    contexts().playerData.ReplaceCoinsInBox(held);
    // A deliberately wrong amount. The payment has to follow the box at the moment of buying and
    // not a figure left in the offer.
    offer->coins_amount = 99999;
    const int coins = Contexts::Coins();
    Behaviour().Buy();
    EXPECT_EQ(Contexts::Coins(), coins + paid) << held;
  }

  Behaviour().Success();
  Tick(2);
  EXPECT_TRUE(EventsTown::State("box").SleepCooldownNow);
  // The last row put 420 coins into the box, so the zero expected after the sleep shows that a new
  // run does not inherit old contents.
  Skip(24 * kHour + 10);
  Tick(2);
  ASSERT_TRUE(Event().hasEventButton()) << "the box is back after its sleep";
  EXPECT_EQ(Box(), 0);
}

}  // namespace
}  // namespace ember
