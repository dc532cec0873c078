/*
 * Plays through the popup before a level: its title and goals, the three booster slots, the
 * purchase window, the unlock tutorial and the video offers. Tests set the booster entries or the
 * shared config first and then call Show, since a showing clears choices, unlocks slots and starts
 * the tutorial. After that they tap by node path and compare what the slots display with what the
 * player data holds.
 */
#include "economy/reward.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/asset_ref.h"
#include "engine/assets/localization.h"
#include "engine/assets/preferences.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/boosters/match3_sync_helper.h"
#include "support/game/town_test.h"
#include "ui/buttons/base_button.h"
#include "ui/prelevel/buy_prebooster_popup.h"
#include "ui/prelevel/match3_level_info_popup.h"
#include "ui/prelevel/prebooster_info.h"
#include "ui/tutorial/tutorial_arrows.h"
#include "ui/tutorial/tutorial_help_message_popup.h"

namespace ember {
namespace {

// The three follow the order of the slots, so index 0, 1 and 2 in the popup's boosters and in the
// config mean the cross, the riddle and the airplanes.
constexpr const char* kCross = BoosterData::CROSS_WITH_BOMB_PREBOOSTER;
constexpr const char* kRiddle = BoosterData::RIDDLE_PREBOOSTER;
constexpr const char* kAirplanes = BoosterData::TWO_AIRPLANES_PREBOOSTER;

class PrelevelPopup : public TownTest {
 public:
  PrelevelPopup() { EnterTown(); }

  static BoosterData& Boosters() { return *contexts().playerData.boosterData().value; }
  static BoosterInfo& Entry(const char* id) { return *Boosters().GetInfo(id); }
  // Writes straight into the player's entry, with no purchase and no unlocking, so a test can also
  // pair a locked booster with an amount.
  static void Own(const char* id, int amount, bool isUnlocked = true) {
    Entry(id).Amount = amount;
    Entry(id).IsUnlocked = isUnlocked;
  }
  static Match3LevelInfoPopup& Popup() { return *contexts().GetPopup<Match3LevelInfoPopup>(); }
  static Node& SlotNode(std::string_view name) { return *Scenes().FindNode(fmt::format("Boosters/{}", name)); }
  static std::string CountOf(std::string_view slot) {
    const Node& count = SlotNode(slot).At("Badge/Count");
    // The word "hidden" keeps an inactive count apart from one that shows an empty text.
    return count.IsActive() ? count.Require<UiText>().text : "hidden";
  }
  static bool IsChecked(std::string_view slot) { return SlotNode(slot).At("Check").IsActive(); }
  static bool HasBadge(std::string_view slot) { return SlotNode(slot).At("Badge").IsActive(); }
  static bool IsGrey(std::string_view slot) { return SlotNode(slot).At("Icon").Require<UiImage>().isGrey; }

  void Show(int level, bool isHard = false) {
    // The current level is set before the popup is filled for it. Opening then goes through the
    // entity, and the wait leaves time for the popup to come in.
    Contexts::SetMatch3Level(level);
    Popup().Init(level, isHard, {});
    contexts().FindOrCreatePopup<Match3LevelInfoPopup>().SetOpen(true);
    AwaitNode("Match3LevelInfoPopup");
    Wait(0.5);
  }
  void Close() {
    Popup().Close();
    Wait(0.6);
  }
  void TapSlot(std::string_view name) { TapNode(fmt::format("Boosters/{}/Tap", name)); }
};

TEST_F(PrelevelPopup, TheTitleNamesTheLevelAndItsDifficulty) {
  struct Case {
    bool isHard;
    const char* title;
    const char* goalsBackground;
  };
  // The plain look comes twice, since the same popup is reused and has to shed the hard look
  // again.
  for (const auto& [isHard, title, goalsBackground] :
       {Case{false, "Level 12", "kit/well"}, Case{true, "Hard level 12", "kit/board_frame"},
        Case{false, "Level 12", "kit/well"}}) {
    Show(12, isHard);
    EXPECT_EQ(Scenes().FindNode("Match3LevelInfoPopup/Frame/Ribbon/Title")->Require<UiText>().text, title);
    EXPECT_EQ(Popup().LevelNumber->gradient.has_value(), isHard);
    EXPECT_EQ(Popup().TargetsBackground->sprite.Name(), goalsBackground) << "each look loads its own";
    Close();
  }
}

TEST_F(PrelevelPopup, TheGoalsTakeTheirPlacesAndReplaceTheLastOnes) {
  Node& kept = Node::Create("Kept");
  Node& gone = Node::Create("Gone");
  kept.SetLocalPosition({30, 5, 0});
  kept.SetLocalScale(0.5f);
  Popup().Init(4, false, std::vector<Node*>{&kept, &gone});
  Node& fresh = Node::Create("Fresh");
  // The second call names "Kept" again but not "Gone", so the first must survive and change places
  // while the other leaves.
  Popup().Init(4, false, std::vector<Node*>{&fresh, &kept});
  // A frame passes before the children are counted, so that the discarded goal has left the root.
  Tick();
  const std::vector<Node*> goals = Popup().GoalRoot->Children();
  ASSERT_EQ(goals.size(), 2U);
  EXPECT_EQ(goals[0], &fresh);
  EXPECT_EQ(goals[1], &kept);
  // Moving under the goal root must leave a goal's own offset and scale as they were.
  EXPECT_EQ(kept.LocalPosition(), Vec3(30, 5, 0));
  EXPECT_EQ(kept.LocalScale(), Vec3(0.5f));
}

TEST_F(PrelevelPopup, AChosenBoosterIsForgottenAtTheNextShowing) {
  for (const char* id : {kCross, kRiddle, kAirplanes}) Own(id, 2);
  Show(30);
  EXPECT_EQ(CountOf("CrossWithBomb"), "2");
  EXPECT_FALSE(IsGrey("CrossWithBomb"));
  // A tap is a switch: the first marks the booster for use and trades the count for a check, the
  // second undoes both.
  TapSlot("CrossWithBomb");
  EXPECT_TRUE(Entry(kCross).WillBeUsed);
  EXPECT_TRUE(IsChecked("CrossWithBomb"));
  EXPECT_EQ(CountOf("CrossWithBomb"), "hidden");
  EXPECT_FALSE(HasBadge("CrossWithBomb")) << "no empty badge over the check mark";
  TapSlot("CrossWithBomb");
  EXPECT_FALSE(Entry(kCross).WillBeUsed);
  EXPECT_EQ(CountOf("CrossWithBomb"), "2");
  EXPECT_TRUE(HasBadge("CrossWithBomb"));

  // The riddle is left chosen on closing, and the next showing clears the choice. The count is
  // still 2, as choosing spends nothing.
  TapSlot("Riddle");
  Close();
  Show(30);
  EXPECT_FALSE(Entry(kRiddle).WillBeUsed);
  EXPECT_FALSE(IsChecked("Riddle"));
  EXPECT_EQ(CountOf("Riddle"), "2");
}

TEST_F(PrelevelPopup, AnEmptySlotSellsOneOrAPackAndCountsUpWhatArrived) {
  for (const char* id : {kCross, kRiddle, kAirplanes}) Own(id, 0);
  Show(30);
  EXPECT_EQ(CountOf("Riddle"), "+");

  // 350 each; three for 20% less.
  Contexts::SetCoins(839);
  // The pack costs 3 x 350 = 1050 less 20%, which is 840, so 839 coins are one too few.
  TapSlot("Riddle");
  const Node& shop = AwaitNode("BuyPreboosterPopup");
  EXPECT_EQ(shop.At("Frame/Body/Pack/Buy/Label").Require<UiText>().text, "840");
  EXPECT_EQ(shop.At("Frame/Body/Pack/OldPrice/Value").Require<UiText>().text, "1050");
  TapNode("BuyPreboosterPopup/Frame/Body/Pack/Buy");
  EXPECT_EQ(Contexts::Coins(), 839) << "too few coins buy nothing";
  EXPECT_EQ(Entry(kRiddle).Amount, 0);
  TapNode("Shop/Frame/Close") /* which opens for the coins that are missing */;
  Wait(1);

  Contexts::SetCoins(1190);
  // From 1190 coins the single booster takes 350 and leaves 840, just the price of the pack. One
  // and three make the 4 expected below.
  TapNode("BuyPreboosterPopup/Frame/Body/One/Buy");
  EXPECT_EQ(Contexts::Coins(), 840);
  AwaitNode("Match3LevelInfoPopup");
  // The slot is no longer empty, so a tap would choose the booster; the window is opened directly
  // instead.
  Popup().PresessionBoosters[1]->ShowBuyBoosterWindow();
  TapNode("BuyPreboosterPopup/Frame/Body/Pack/Buy");
  EXPECT_EQ(Contexts::Coins(), 0) << "exactly enough coins";
  EXPECT_EQ(Entry(kRiddle).Amount, 4);

  AwaitNode("Match3LevelInfoPopup");
  EXPECT_EQ(Prefs().GetInt(PreboosterInfo::UnshownKey(BoosterType::RiddlePrebooster)), 0);
  EXPECT_NE(CountOf("Riddle"), "4") << "the count waits before it rises";
  // The wait covers the delay and the rise, with 0.1 s to spare.
  Wait(PreboosterInfo::kCountUpDelay + PreboosterInfo::kCountUpSeconds + 0.1);
  EXPECT_EQ(CountOf("Riddle"), "4");
  Close();
  Show(30);
  EXPECT_EQ(CountOf("Riddle"), "4");
}

TEST_F(PrelevelPopup, ALockedSlotNamesItsLevelAndOnlyOneHintShows) {
  Own(kAirplanes, 2, false);
  Show(1);
  EXPECT_EQ(CountOf("TwoAirplanes"), "2") << "boosters from rewards show while locked";
  // A locked slot without stock shows no count at all, where an unlocked one would show "+".
  EXPECT_EQ(CountOf("Riddle"), "hidden");
  EXPECT_TRUE(IsGrey("TwoAirplanes")) << "a locked booster looks as locked as in the level's bar";
  TapSlot("TwoAirplanes");
  EXPECT_FALSE(Entry(kAirplanes).WillBeUsed);
  // The hint grows from nothing, so its full scale is checked after it has had time to do so.
  Wait(0.6);
  const Node& hint = SlotNode("TwoAirplanes").At("Hint");
  EXPECT_FLOAT_EQ(hint.LocalScale().x, 1);
  EXPECT_EQ(hint.At("Text").Require<UiText>().text, "Opens at level 19");

  TapSlot("CrossWithBomb");
  // Read right after the tap, with no wait, because the old hint has to vanish without shrinking
  // slowly.
  EXPECT_FLOAT_EQ(hint.LocalScale().x, 0) << "the first hint gives way at once";
  Wait(0.6);
  EXPECT_FLOAT_EQ(SlotNode("CrossWithBomb").At("Hint").LocalScale().x, 1);
}

TEST_F(PrelevelPopup, TheUnlockTutorialTeachesOneSlotAndBlocksTheRest) {
  // The config is changed through a reference to the asset itself, so the popup works with these
  // levels.
  PreboosterConfig& config = *AssetRef<PreboosterConfig>("config/Preboosters");
  config.PreboosterInfos[0].unlockLevel = 5;
  config.PreboosterInfos[1].unlockLevel = 8;
  config.PreboosterInfos[2].unlockLevel = 12;
  // At level 8 the slot for 5 is already due and the slot for 8 is due now, while the one for 12
  // is still ahead.
  Show(8);
  EXPECT_TRUE(Entry(kCross).IsUnlocked);
  // The slot whose level has passed is unlocked with its reward in the same showing, though the
  // lesson goes to the next one.
  EXPECT_EQ(Entry(kCross).Amount, config.PreboosterInfos[0].tutorRewardAmount);
  EXPECT_TRUE(Entry(kRiddle).IsUnlocked);
  EXPECT_FALSE(Entry(kAirplanes).IsUnlocked) << "the slots after the taught one wait";
  EXPECT_TRUE(Popup().IsTutorOn());
  const SpriteRef teacher = contexts().GetPopup<TutorialHelpMessagePopup>()->Image->sprite;
  EXPECT_TRUE(teacher);
  // A picture that is merely present proves little, since the manager's error sprite could pass
  // for one.
  EXPECT_NE(teacher, contexts().SpriteManager().ErrorSprite) << "the hint's villager is a picture of her own";
  EXPECT_FALSE(Popup().PlayButton->Button->IsEnabled());
  EXPECT_TRUE(contexts().gameUI.GetEntityWithName("Settings")->isBlocked());
  // Of the two unlocked slots, the taught one alone can be tapped.
  EXPECT_FALSE(Popup().PresessionBoosters[0]->actionButton->IsEnabled());
  EXPECT_TRUE(Popup().PresessionBoosters[1]->actionButton->IsEnabled());

  TapSlot("Riddle");
  EXPECT_FALSE(Popup().IsTutorOn());
  EXPECT_TRUE(Popup().PlayButton->Button->IsEnabled());
  EXPECT_FALSE(contexts().gameUI.GetEntityWithName("Settings")->isBlocked());
  EXPECT_TRUE(Entry(kRiddle).WillBeUsed) << "the tap still does what it does";

  Close();
  Show(8);
  EXPECT_FALSE(Popup().IsTutorOn());
  // The amount still equals one reward, so the second showing at level 8 granted nothing more.
  EXPECT_EQ(Entry(kRiddle).Amount, config.PreboosterInfos[1].tutorRewardAmount) << "unlocked only once";

  Close();
  // Moving the last slot to level 9 gives a second lesson, which is closed without the tap that
  // would end it.
  config.PreboosterInfos[2].unlockLevel = 9;
  Show(9);
  EXPECT_TRUE(Popup().IsTutorOn());
  Close();
  EXPECT_FALSE(contexts().gameUI.GetEntityWithName("Settings")->isBlocked()) << "closing ends the tutorial too";
}

TEST_F(PrelevelPopup, TheUnlockTutorialPointsAtItsSlotOverTheVeilAndKeepsTheHintReadable) {
  PreboosterConfig& config = *AssetRef<PreboosterConfig>("config/Preboosters");
  for (std::size_t taught = 0; taught < config.PreboosterInfos.size(); ++taught) {
    for (std::size_t index = 0; index < config.PreboosterInfos.size(); ++index) {
      // In each round the taught slot opens at the shown level 20 and the others wait for 30, so
      // every slot gets its own lesson.
      config.PreboosterInfos[index].unlockLevel = index == taught ? 20 : 30;
      // The round before has unlocked its slot, and an unlocked one would not be taught.
      Entry(config.PreboosterInfos[index].id.c_str()).IsUnlocked = false;
    }
    Show(20);
    const PreboosterInfo& slot = *Popup().PresessionBoosters[taught];
    const TutorialStep* step = contexts().GetPopup<TutorialArrows>()->CurrentStep();
    // The checks on the step stop the test at once, because the lines below follow its pointers.
    ASSERT_NE(step, nullptr) << slot.TutorInstanceId << " has no arrows";
    EXPECT_EQ(step->name, slot.TutorInstanceId);
    ASSERT_TRUE(step->enableObject);
    Wait(0.6);

    const Node& arrow = step->enableObject->At("Arrow");
    // The arrow's position stands for its tip. It is turned into screen coordinates through the
    // root canvas, to be compared with the slot's screen rectangle.
    const Vec2 tip = Canvas::RootOf(arrow)->WorldToScreen(Vec2(arrow.Position()));
    const Rect target = ScreenRectOf(slot.GetNode());
    // The tip may miss the slot by a quarter of its height above or below, but not sideways: a
    // slot 200 high allows 50.
    const float reach = target.Size().y / 4;
    EXPECT_TRUE(tip.x > target.min.x && tip.x < target.max.x && tip.y > target.min.y - reach &&
                tip.y < target.max.y + reach)
        << slot.TutorInstanceId << ": the arrow's tip stands at " << tip.x << ", " << tip.y;
    EXPECT_FALSE(ScreenRectOf(arrow).Contains(target.Center())) << "the arrow points at the slot, not over it";
    for (const Node* lifted : {&slot.GetNode(), contexts().GetPopup<TutorialHelpMessagePopup>()->Position.Get()}) {
      // Both nodes need a canvas of their own, since its sorting order is what raises them over
      // the veil.
      const auto* canvas = lifted->Get<Canvas>();
      EXPECT_TRUE(canvas && canvas->sortingOrder == TutorialArrows::kLiftedSortingOrder)
          << slot.TutorInstanceId << ": " << lifted->Path() << " stays under the veil";
    }
    // Closing ends the lesson, so the next round starts without it.
    Close();
  }
}

TEST_F(PrelevelPopup, VideoOffersStayHiddenAndEarnedOnesAreMarked) {
  // The watched video is noted before the showing, which then has to mark that offer as earned.
  Match3SyncHelper::SetLevelX2AdWatched(true);
  Show(30);
  Wait(0.2);
  for (const char* offer : {"FreeBooster", "Double"}) {
    // An offer counts as hidden when its path leads to no node.
    EXPECT_FALSE(Scenes().FindNode(fmt::format("Videos/{}/Button", offer))) << offer;
  }
  EXPECT_FALSE(Scenes().FindNode("Videos/FreeBooster/Waiting"));
  EXPECT_TRUE(Scenes().FindNode("Videos/DoubleEarned"));
  EXPECT_FALSE(Scenes().FindNode("Videos/Double/Waiting")) << "an earned offer is not offered again";
  EXPECT_FALSE(Scenes().FindNode("Videos/OneMoreEarned"));
  EXPECT_TRUE(Scenes().FindNode("Videos/OneMore/Button")) << "a video is ready";

  platform.device.isNetworkReachable = false;
  // The popup is already open, so it has to notice the lost network by itself within these frames.
  Tick(2);
  EXPECT_FALSE(Scenes().FindNode("Videos/OneMore/Button"));
  const Node* waiting = Scenes().FindNode("Videos/OneMore/Waiting");
  ASSERT_TRUE(waiting) << "an offer that no video can pay yet waits greyed";
  EXPECT_EQ(waiting->At("Label").Require<UiText>().text, "+1 move");
}

TEST_F(PrelevelPopup, AVideosBoosterIsLentForTheComingLevel) {
  Show(30);
  // Coins are no booster, so nothing is lent for them.
  Popup().GetReward({RewardType::Coin, 100});
  EXPECT_FALSE(Boosters().TemporaryBooster);
  Popup().GetReward({RewardType::Sling, 1});
  ASSERT_TRUE(Boosters().TemporaryBooster);
  EXPECT_EQ(Boosters().TemporaryBooster->Id, BoosterData::SLINGSHOT_BOOSTER);
  // There is room for one lent booster: this reward takes the place of the slingshot and brings
  // its own amount of 2.
  Popup().GetReward({RewardType::RiddlePreboosterInf, 2});
  EXPECT_EQ(Boosters().TemporaryBooster->Id, BoosterData::INF_RIDDLE_PREBOOSTER);
  EXPECT_EQ(Boosters().TemporaryBooster->Amount, 2);
}

TEST_F(PrelevelPopup, EveryLabelFitsInBothLanguages) {
  for (const char* id : {kCross, kRiddle, kAirplanes}) Own(id, 0);
  for (const int language : {0, 1}) {
    // The language is switched before the showing, so that the labels are filled in with it.
    Service<Localization>().SetLanguage(language);
    // The hard look is used because its title is the longer one, "Hard level 30" against "Level
    // 30".
    Show(30, true);
    Popup().PresessionBoosters[2]->ShowBuyBoosterWindow();
    AwaitNode("BuyPreboosterPopup");
    Wait(0.5);
    for (const BasePopup* popup :
         {&*contexts().GetPopup("Match3LevelInfoPopup"), &*contexts().GetPopup("BuyPreboosterPopup")}) {
      // Hidden labels are measured too, so texts that appear in other states must fit as well.
      for (const UiText* label : popup->GetNode().GetAllInChildren<UiText>(Among::All)) {
        EXPECT_FALSE(label->Overflows()) << label->GetNode().Path() << ": " << label->text;
        // An underscore is taken as the mark of a text key that was shown in place of its
        // translation.
        EXPECT_THAT(label->text, testing::Not(testing::HasSubstr("_"))) << label->GetNode().Path();
      }
    }
    // The window on top is closed first, and the level popup comes back before it is closed in
    // turn.
    contexts().GetPopup<BuyPreboosterPopup>()->Close();
    Wait(0.6);
    Close();
  }
}

TEST_F(PrelevelPopup, WithoutALifeThePlayStaysInTownAndOffersLives) {
  // The lives are used up before the popup shows, so that Play meets an empty count.
  contexts().playerData.ReplaceLives(0);
  Show(3);
  TapNode("Match3LevelInfoPopup/Frame/Body/Play");
  Wait(0.5);
  EXPECT_FALSE(contexts().IsLoading());
  EXPECT_TRUE(contexts().IsPopupOpened("MoreLivesPopup"));
  // The popup under the offer still counts as opened, so the player returns to the same level.
  EXPECT_TRUE(contexts().IsPopupOpened("Match3LevelInfoPopup"));
}

}  // namespace
}  // namespace ember
