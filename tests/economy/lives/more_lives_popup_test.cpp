/*
 * Opens the lives popup from the top panel and reads its parts by their paths in the scene. The
 * number of lives, the coins, premium and a running endless boost decide which parts are found and
 * what they say. After a change to the player data the tests tick or wait before they look, as the
 * popup follows the data and is not called directly.
 */
#include "economy/lives/more_lives_popup.h"

#include "economy/lives/infinite_boosts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/ui_text.h"
#include "persistence/premium_data.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

constexpr const char* kPopup = "MoreLivesPopup/Frame/Body/";

class LivesPopup : public TownTest {
 public:
  LivesPopup() { EnterTown(); }

  static PlayerDataContext& Player() { return contexts().playerData; }
  // A part counts as shown when the scene search finds it; the pointer turns into true or false.
  static bool Shows(std::string_view part) { return Scenes().FindNode(std::string(kPopup) + std::string(part)); }
  static std::string Text(std::string_view part) {
    // The node is used without a test, so ask only for the text of a part that is there.
    return Scenes().FindNode(std::string(kPopup) + std::string(part))->Require<UiText>().text;
  }

  void Open() {
    TapNode("Top/Lives");
    AwaitNode("MoreLivesPopup/Frame/Close");
    Wait(1);
  }
  void SetLives(int lives) {
    Player().ReplaceLives(lives);
    Tick(2);
  }
};

TEST_F(LivesPopup, ShowsItsEndlessLayoutWhileEndlessLivesRun) {
  Open();
  EXPECT_TRUE(Shows("More") && !Shows("Endless"));
  // The town starts with full lives, so there is no next life to count down to and nothing to buy
  // or ask for.
  EXPECT_EQ(Text("More/Time"), "Max");
  EXPECT_FALSE(Shows("More/NextLife"));
  EXPECT_FALSE(Shows("More/Buy") || Shows("More/Video/Button") || Shows("More/Friends/Accept"));

  InfiniteBoosts::Grant(Player(), RewardType::HeartInf, TimeSpan::FromHours(2));
  Tick(2);
  EXPECT_TRUE(Shows("Endless") && !Shows("More")) << "at once, while it is open";
  Wait(1.1);
  // Just over a second has gone from two hours. The seconds are left out of the comparison, as
  // they depend on the frame.
  EXPECT_EQ(Text("Endless/Time").substr(0, 5), "1:59:");
  EXPECT_EQ(Text("Counters/Lives/Value"), "5");

  platform.clocks.Advance(2 * 3600);
  Wait(1.1);
  EXPECT_TRUE(Shows("More") && !Shows("Endless"));
}

TEST_F(LivesPopup, CountsLivesAsFullAtFiveAlsoUnderPremium) {
  Player().premiumData().value->PremiumActived = true;
  // Six lies between the two limits: above the five that this popup calls full, below the eight
  // that premium refills to.
  SetLives(6);
  TapNode("Top/Lives");
  AwaitNode("MoreLivesPopup/Frame/Close");
  EXPECT_EQ(Text("More/Time"), "Max");
  EXPECT_FALSE(Shows("More/NextLife"));
  EXPECT_EQ(Text("More/Heart/Count"), "6");
  Wait(1.1);
  // A life takes twenty minutes to return, so after a second the running countdown starts with 19.
  EXPECT_EQ(Text("More/Time").substr(0, 3), "19:") << "the countdown towards eight writes over it";
  TapNode("MoreLivesPopup/Frame/Close");
  Wait(1);

  SetLives(4);
  Open();
  EXPECT_TRUE(Shows("More/NextLife"));
}

TEST_F(LivesPopup, SellsFiveLivesForCoinsOnlyWhenNoneAreLeft) {
  const struct {
    int coins;
    int livesAfter;
    // 900 is exactly the price and leaves 0 coins. With 899, one short, neither lives nor coins
    // change.
    int coinsAfter;
  } cases[] = {{900, 5, 0}, {899, 0, 899}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    Contexts::SetCoins(c.coins);
    SetLives(0);
    Open();
    ASSERT_TRUE(Shows("More/Buy"));
    EXPECT_EQ(Text("More/Buy/Label"), "900");
    TapNode("MoreLivesPopup/Frame/Body/More/Buy");
    Tick(2);
    EXPECT_EQ(Player().lives().value.Data(), c.livesAfter);
    EXPECT_EQ(Contexts::Coins(), c.coinsAfter);
    if (c.livesAfter == 0) {
      EXPECT_TRUE(contexts().IsPopupOpened("Shop")) << "for the coins that are missing";
      // The shop lies over the lives popup and has to go before the popup's own close button is
      // tapped.
      TapNode("Shop/Frame/Close");
      Wait(1);
    }
    // The button goes once lives are there and stays after a refused purchase.
    EXPECT_EQ(Shows("More/Buy"), c.livesAfter == 0);
    TapNode("MoreLivesPopup/Frame/Close");
    Wait(1);
  }
}

}  // namespace
}  // namespace ember
