/*
 * Tests the town's display: the values it shows, the icons that fly to its counters and what its
 * buttons open. Most tests set the player's values through the contexts, let a frame or more pass
 * and read the labels or popups by path. Flights are streams whose completions the fixture counts
 * in `landed`, so a test can tell when a reward has arrived and that it completed once. The
 * fixture first settles the offers that would open by themselves and cover the buttons.
 */
#include "ui/hud/top_panel.h"

#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/text/localized_text.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/roots/resource_root.h"
#include "foundation/time/server_time.h"
#include "persistence/premium_data.h"
#include "social/analytics/firebase_manager.h"
#include "social/rate_us/rate_us_popup.h"
#include "support/game/town_test.h"
#include "town/quests/actions/button_actions.h"
#include "ui/hud/hud_buttons.h"
#include "ui/popups/letter_migration_popup.h"
#include "ui/tutorial/tutorial_help_message_popup.h"

namespace ember {
namespace {

class TownDisplay : public TownTest {
 public:
  TownDisplay() {
    EnterTown();
    // Premium's offer, which opens by itself at level 20, has had its showing in this window already.
    contexts().playerData.premiumData().value->LastOpenTime =
        (ServerTime::SharedInstance()->Now() - DateTime::UnixEpoch()).TotalSeconds();
    // Rated already, so that the request to rate the game does not open over the levels that the tests set.
    contexts().playerData.SetIntValue(RateUsPopup::kRatedKey, 1);
  }

  static TopPanel& Panel() { return *TopPanel::Of(contexts()); }
  static std::string TextOf(std::string_view path) { return Scenes().FindNode(path)->Require<UiText>().text; }
  static bool AreButtonsBlocked() { return contexts().gameUI.GetEntityWithName("Settings")->isBlocked(); }
  // Counts active children only, since icons that are not in the air may stay under the node,
  // switched off.
  static int Flying() {
    return static_cast<int>(std::ranges::count_if(Scenes().FindNode("Hud/Flying")->Children(), &Node::IsActive));
  }

  void Follow(const Stream& flight) {
    // Counts completions, not values: one launch adds one to `landed`, however many icons it
    // sends.
    flight.Subscribe(&Panel(), {.onComplete = [this] { ++landed; }});
  }

  int landed = 0;
};

TEST(Coins, AreWrittenInGroupsOfThree) {
  // The sign is no digit of a group: -123 gets no space after the minus, and -1234 splits only
  // before its last three digits.
  const std::pair<int, const char*> cases[] = {{0, "0"},          {999, "999"},           {1000, "1 000"},
                                               {12345, "12 345"}, {1234567, "1 234 567"}, {-123, "-123"},
                                               {-1234, "-1 234"}};
  for (const auto& [coins, text] : cases) EXPECT_EQ(FormatCoins(coins), text);
}

TEST_F(TownDisplay, FollowsThePlayersValues) {
  const auto& inLevel = TemplateRef<CoinsButtonMatch3>("ui/hud/level_coins").Instantiate();
  Contexts::SetCoins(12345);
  // The level's counter has to follow at once; the display's own labels are read only after a
  // frame.
  EXPECT_EQ(inLevel.CoinsLabel->text, "12 345");
  Contexts::SetStars(7);
  Contexts::SetMatch3Level(8);
  Tick();
  EXPECT_EQ(TextOf("Top/Coins/Value"), "12 345");
  EXPECT_EQ(TextOf("Top/Stars/Value"), "7");
  EXPECT_EQ(TextOf("PlayLevel/Number"), "8");

  // The end time is written straight into the component, so the display is told to look at it
  // again.
  contexts().playerData.infiniteLivesCooldown().etaTime = DateTime::UtcNow() + TimeSpan::FromHours(1);
  Panel().UpdateLivesCounter();
  EXPECT_TRUE(Scenes().FindNode("Lives/Icon/Endless") && Scenes().FindNode("Lives/Value"));
  EXPECT_FALSE(Scenes().FindNode("Lives/Icon/Count") || Scenes().FindNode("Lives/Full"));
}

TEST_F(TownDisplay, CatchesUpWithWhatChangedWhileItSlept) {
  // Both the systems and the panel are asleep while the stars change and a frame passes, so the 3
  // can only show if waking reads the current value.
  contexts().systemsDeactivateEvent.Raise();
  Panel().GetNode().SetActive(false);
  Contexts::SetStars(3);
  Tick();
  contexts().systemsActivateEvent.Raise();
  Panel().GetNode().SetActive(true);
  Tick();
  EXPECT_EQ(TextOf("Top/Stars/Value"), "3");
}

TEST_F(TownDisplay, ARewardFliesWhatIsFreeAndAlwaysCompletes) {
  for (int launch = 0; launch < 3; ++launch) Follow(Panel().LaunchReward(RewardType::Coin, 250, {900, 500, 0}));
  Follow(Panel().LaunchReward(RewardType::Stars, 1, {}));
  Follow(Panel().LaunchReward(RewardType::HeartInf, 60, {}));
  // Two of the five launches put nothing in the air and complete as soon as they are followed, so
  // whoever waits for a reward is not left hanging.
  EXPECT_EQ(landed, 2);
  Wait(0.9);
  // Two flights of five coins and one more icon make 11.
  EXPECT_EQ(Flying(), 11);
  Wait(0.65);
  // At 1.55 s the lone icon is down, adding one to the two that completed at once. The coins set
  // off one after another, so their two flights end later, by 1.65 s, and bring the count to 5.
  EXPECT_EQ(landed, 3);
  Wait(0.1);
  EXPECT_EQ(landed, 5);
  EXPECT_EQ(Flying(), 0);
}

TEST_F(TownDisplay, EachIconSoundsAsItSetsOffAndAsItLandsOneAfterAnother) {
  // Asking takes the sounds heard so far out of the record, so each call covers only the time
  // since the last. To count two sounds over the same stretch, take the list once, as is done with
  // `later`.
  const auto heard = [this](std::string_view sound) {
    return std::ranges::count(platform.audio.TakeSounds(), std::string(sound));
  };
  // Drops what sounded while the town was entered.
  platform.audio.TakeSounds();
  Follow(Panel().LaunchReward(RewardType::Coin, 250, {900, 500, 0}));
  Tick();
  EXPECT_EQ(heard("effects/star_launch"), 1) << "not all five at once";
  Wait(2.5);
  const std::vector<std::string> later = platform.audio.TakeSounds();
  // One icon set off in the first frame and four follow, five in all, and each of the five rings
  // as it lands.
  EXPECT_EQ(std::ranges::count(later, "effects/star_launch"), 4);
  EXPECT_EQ(std::ranges::count(later, "effects/coin"), 5);

  Follow(Panel().LaunchReward(RewardType::Heart, 1, {900, 500, 0}));
  Wait(2);
  EXPECT_EQ(heard("effects/star_land"), 1) << "only coins ring as coins";
  EXPECT_EQ(landed, 2);
}

TEST_F(TownDisplay, StarsBlockTheButtonsUntilTheyHaveFlown) {
  Contexts::SetStars(20);
  Tick();
  // A launch of no stars must block, complete and release like the others, and one of twelve must
  // still complete only once.
  for (const int count : {3, 0, 12}) {
    landed = 0;
    const Stream flight = Panel().LaunchStars(count, {900, 500, 0});
    // Checked before anyone follows the flight: the launch itself blocks the buttons.
    EXPECT_TRUE(AreButtonsBlocked());
    Follow(flight);
    // The label gives up the flying stars at once, showing 17, 20 and 8 in turn. The 20 in the
    // second pass also shows that the first flight gave its three back.
    EXPECT_EQ(TextOf("Top/Stars/Value"), std::to_string(20 - count));
    Wait(3);
    EXPECT_EQ(landed, 1) << count;
    EXPECT_FALSE(AreButtonsBlocked()) << count;
  }
  // Only the label went down and up; the player's own stars were not spent by the flights.
  EXPECT_EQ(Contexts::Stars(), 20);
}

TEST_F(TownDisplay, PlayOffersALevelUnlessTheShopIsBeingTaughtOrTheLevelsHaveEnded) {
  // The first level that has no content yet, so `block - 1` is the last one that can be offered.
  const int block = contexts().assets.resourceRoot().value->GameConfig->Match3LevelBlock();
  const struct {
    int level;
    bool isShopTaught;
    bool isOffered;
  } cases[] = {{block - 1, false, true}, {block - 1, true, false}, {block, false, false}};

  for (const auto& [level, isShopTaught, isOffered] : cases) {
    // A popup left by the previous case would lie over the button.
    contexts().gameUI.CloseAllPopups();
    Contexts::SetMatch3Level(level);
    Panel().shopTutorActive = isShopTaught;
    // Starts from another source, so that finding Main afterwards proves that this tap offered the
    // level.
    Analytics()->PreBoosterSource = PreBoosterBuySource::NotEnoughStars;
    TapNode("PlayLevel");
    EXPECT_EQ(Analytics()->PreBoosterSource == PreBoosterBuySource::Main, isOffered) << level << " " << isShopTaught;
  }
}

TEST_F(TownDisplay, TheEndOfTheLevelsIsToldBesideTheHeroineWithNoPlainRectangle) {
  // A lesson showed the message with another villager before.
  TutorialHelpMessagePopup& message =
      *contexts().FindOrCreatePopup<TutorialHelpMessagePopup>().instance().value.As<TutorialHelpMessagePopup>();
  // Takes the picture away first, so that the one seen after the tap was put there by it.
  message.SetCharacter({});
  Contexts::SetMatch3Level(contexts().assets.resourceRoot().value->GameConfig->Match3LevelBlock());
  TapNode("PlayLevel");
  Wait(1);

  ASSERT_TRUE(message.GetNode().IsActive());
  EXPECT_EQ(message.Localization->Key().term, "Local/contentBlockKey");
  EXPECT_TRUE(message.Image->GetNode().IsActive());
  EXPECT_EQ(message.Image->sprite, contexts().SpriteManager().ById("nessa_happy"));
  for (const UiImage* image : message.GetNode().GetAllInChildren<UiImage>()) {
    EXPECT_TRUE(image->sprite) << image->GetNode().Path() << " is a plain rectangle";
  }

  // Without a picture the popup shows no one rather than an empty image.
  message.SetCharacter({});
  EXPECT_FALSE(message.Image->GetNode().IsActive());
}

// The message lays the shadow over the town; were its cross to let the finger through, nothing could be touched.
TEST_F(TownDisplay, TheEndOfTheLevelsClosesByItsCrossEachTimeItIsTold) {
  Contexts::SetMatch3Level(contexts().assets.resourceRoot().value->GameConfig->Match3LevelBlock());
  // The second round shows that closing leaves the message able to open, and its cross able to
  // work, again.
  for (int time = 1; time <= 2; ++time) {
    TapNode("PlayLevel");
    Wait(1);
    const Node& message = contexts().GetPopup<TutorialHelpMessagePopup>()->GetNode();
    ASSERT_TRUE(message.IsActive()) << time;
    TapNode("TutorialHelpMessagePopup/Frame/Box/Close");
    Wait(1);
    EXPECT_FALSE(message.IsActive()) << time;
    // A hidden node is not enough: the display must also no longer count a popup as open.
    EXPECT_FALSE(contexts().gameUI.PopupIsOpened()) << time;
  }
}

TEST_F(TownDisplay, PlayShowsAnOldSaveBeyondTheLevelsItsLetter) {
  // The version marks the save as old. Without it, a level past the end brings the message of the
  // tests above instead of the letter.
  contexts().playerData.ReplaceGlobalVersionData(1);
  Contexts::SetMatch3Level(500);
  TapNode("PlayLevel");
  Wait(1);
  EXPECT_TRUE(LetterMigrationPopup::IsActive());
}

// A lesson that leaves only the newspaper free holds the other buttons of the display: a window that one of them
// opened could not be closed, since the lesson holds its cross too.
TEST_F(TownDisplay, ALessonThatLeavesOnlyTheNewspaperFreeKeepsTheOtherButtonsShut) {
  const BlockButtonActionSyncDirector blocking(contexts());
  BlockButtonAction lesson;
  // Names the buttons that stay free, not those that are held.
  lesson.ButtonIds = {"Newspaper"};
  blocking.Apply(&lesson);
  const std::pair<const char*, const char*> buttons[] = {{"Top/Lives", "MoreLivesPopup"},
                                                         {"Top/Coins", "BuyCoinsPopup"},
                                                         {"Top/Settings", "SettingWindow"},
                                                         {"Right/Buttons/Shop", "Shop"}};
  for (const auto& [button, popup] : buttons) {
    TapNode(button);
    // Gives a popup time to open, so that its absence means the tap was refused and not merely
    // early.
    Wait(1);
    EXPECT_FALSE(contexts().IsPopupOpened(popup)) << button;
  }

  // The same action applied with the flag off lifts the block; the popup of the lives then opens
  // and its cross closes it, which shows that both were released.
  lesson.isBlocking = false;
  blocking.Apply(&lesson);
  TapNode("Top/Lives");
  AwaitNode("MoreLivesPopup/Frame/Close");
  Wait(1);
  TapNode("MoreLivesPopup/Frame/Close");
  Wait(1);
  EXPECT_FALSE(contexts().IsPopupOpened("MoreLivesPopup"));
}

}  // namespace
}  // namespace ember
