/*
 * Drives popups through the interface alone, without a town: by name or class, by touch, and
 * through their entities. The fixture's two templates differ on purpose, as "Gift" hides the HUD
 * and "TipPopup" blocks input, so tests can tell the two effects apart when one covers the other.
 * Most checks read the shared state that popups hand over to each other: the shadow, the HUD's
 * alpha, the input block and the errors and sounds collected so far.
 */
#include "ecs/contexts/input_context.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/ui_image.h"
#include "support/game/popup_test.h"
#include "ui/buttons/base_button.h"
#include "ui/popups/auto_loading_popup_images.h"
#include "ui/popups/small_popups.h"
#include "ui/popups/standard_popup.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PopupRequests : public PopupTest {
 public:
  // Both templates are registered before the interface starts, since its buttons refer to them by
  // name.
  PopupRequests() {
    AddResource("templates/popups/Gift.json", R"({"extends": "ui/popup",
        "behaviours": {"StandardPopup": {"CloseButton": "Frame/Close", "hideHUD": true}},
        "children": [{"name": "Art", "behaviours": {"UiImage": {}, "AutoLoadingPopupImages": {"_imagePath": "kit/glow"}}}]})");
    AddResource("templates/popups/TipPopup.json",
                R"({"extends": "ui/notice", "behaviours": {"TipPopup": {"isInputBlocker": true}}})");
    StartInterface(R"([
        {"name": "Tip", "extends": "kit/button", "position": [-740, 0],
         "behaviours": {"CommonPopupButton": {"PopupName": "TipPopup"}}},
        {"name": "Gift", "extends": "kit/button", "position": [740, 0],
         "behaviours": {"CommonPopupButton": {"ButtonName": "ToGift", "PopupName": "Gift"}}}])");
    // The handler captures this, so it is bound to a Lifetime that the fixture owns.
    BasePopup::Closed->Add(&_listening, [this](BasePopup&) { ++closings; });
  }

  // The shadow's node is found either way; its image being enabled is what counts as a shadow.
  bool HasShadow() const { return Ui("Popups/Shadow").Require<UiImage>().IsEnabled(); }
  static float Alpha(const Node& node) { return node.Require<CanvasGroup>().alpha; }

  int closings = 0;

 private:
  Lifetime _listening;
};

TEST_F(PopupRequests, AreFoundByNameOrClassAndBuiltOnFirstUse) {
  EXPECT_TRUE(contexts().HasPopup("Data.UI.StandardPopup"));
  // This has to come before the lookup below, which builds the view. HasPopup above has built
  // nothing.
  EXPECT_FALSE(contexts().gameUI.GetEntityWithName("Gift")->hasInstance());
  // Both spellings must lead to the same entity, hence the comparison of addresses. The "UI."
  // prefix does not hinder the search.
  EXPECT_EQ(&contexts().FindOrCreatePopup<StandardPopup>(), &contexts().FindOrCreatePopup("UI.Gift"));
  EXPECT_FALSE(IsShown("Gift"));
  // The entity of a popup's button joins both names, "Gift" and "Close", and keeps the node's own
  // name as its real one.
  EXPECT_EQ(contexts().gameUI.GetEntityWithName("GiftClose")->realName().value, "Close");
  EXPECT_TRUE(contexts().gameUI.GetEntityWithName("CommonPopup")) << "a button is named after its class";

  // An unknown name throws here, while GetPopup on the next line answers with an empty reference.
  EXPECT_THROW(contexts().FindOrCreatePopup("Nothing"), MissingError);
  EXPECT_FALSE(contexts().GetPopup("Nothing"));
  // The path is changed before the first use, because a view that is already built would no longer
  // need it. The entity is then returned without an instance and the failure is logged.
  contexts().gameUI.GetEntityWithName("TipPopup")->ReplacePath("events:gone");
  EXPECT_FALSE(contexts().FindOrCreatePopup("TipPopup").hasInstance());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Entity popup was not created"), HasSubstr("events:gone")));
}

TEST_F(PopupRequests, OpenAndCloseByTouchWithSoundsAShadowAndABlocker) {
  TapOn(Ui("Hud/Tip"));
  EXPECT_TRUE(IsShown("TipPopup") && HasShadow() && contexts().input.IsInputFobbiden());
  EXPECT_EQ(Alpha(Ui("Popups/Shadow")), 1);
  TapOn(Ui("Hud/Gift"));
  EXPECT_FALSE(IsShown("Gift")) << "the shadow catches the finger";

  TapOn(Ui("Popups/TipPopup/Frame/Close"));
  EXPECT_FALSE(IsShown("TipPopup") || HasShadow() || contexts().input.IsInputFobbiden());
  EXPECT_EQ(Alpha(Ui("Popups/Shadow")), 0);
  // There are two button taps, not three: the touch that the shadow caught made no sound.
  EXPECT_THAT(platform.audio.TakeSounds(),
              ElementsAre("effects/button_tap", "effects/popup_open", "effects/button_tap", "effects/popup_close"));
}

TEST_F(PopupRequests, BlockedButtonsDoNothingAndOnlyOneIsServedInAPass) {
  BaseButton& tip = Ui("Hud/Tip").Require<BaseButton>();
  // The global flag and the lock on all buttons are tried one at a time, so that each must stop
  // the tap by itself. A stopped tap is silent too.
  contexts().GlobalButtonsBlocking = true;
  TapOn(tip.GetNode());
  contexts().GlobalButtonsBlocking = false;
  contexts().gameUI.LockAllButtons(true);
  TapOn(tip.GetNode());
  contexts().gameUI.LockAllButtons(false);
  EXPECT_FALSE(IsShown("TipPopup"));
  EXPECT_THAT(platform.audio.TakeSounds(), ElementsAre());

  tip.OnClick();
  // No frame passes between the two clicks, so both fall into one pass and the first wins.
  Ui("Hud/Gift").Require<BaseButton>().OnClick();
  Settle();
  EXPECT_TRUE(IsShown("TipPopup"));
  EXPECT_FALSE(contexts().IsPopupOpened("Gift"));
}

TEST_F(PopupRequests, OneGivesWayToTheNextAndComesBackWhole) {
  // Nothing waits here, so "TipPopup" covers this one before its fade has run.
  View("Gift").Open();
  Open("TipPopup");
  EXPECT_FALSE(IsShown("Gift"));
  // The HUD stays hidden for the covered "Gift", which still holds it down.
  EXPECT_EQ(Alpha(Ui("Hud")), 0);
  // Sitting one sibling below the top popup, the shadow is drawn over everything else and under
  // that popup.
  EXPECT_EQ(Ui("Popups/Shadow").SiblingIndex(), Ui("Popups/TipPopup").SiblingIndex() - 1);

  Close("TipPopup");
  EXPECT_TRUE(IsShown("Gift"));
  EXPECT_EQ(Alpha(Ui("Popups/Gift")), 1) << "although it was covered before it could fade in";
  EXPECT_EQ(Alpha(Ui("Hud")), 0);
  EXPECT_EQ(Ui("Popups/Shadow").SiblingIndex(), Ui("Popups/Gift").SiblingIndex() - 1);
  Close("Gift");
  EXPECT_EQ(Alpha(Ui("Hud")), 1);
}

TEST_F(PopupRequests, ACoveredOneClosesWithoutComingBack) {
  Open("Gift");
  Open("TipPopup");
  // Closing a covered popup counts at once, and closing the one above must not bring it back.
  Close("Gift");
  EXPECT_EQ(closings, 1);
  View("TipPopup").Close();
  Wait(0.3);
  EXPECT_FALSE(IsShown("Gift") || IsShown("TipPopup"));
}

TEST_F(PopupRequests, AKilledOneTakesItsShadowAlongAndIsBuiltAnew) {
  TapOn(Ui("Hud/Tip"));
  // A Ref turns empty when its popup is destroyed, so it can be tested afterwards where a plain
  // reference would dangle.
  const Ref<BasePopup> first = View("TipPopup");
  first->Kill();
  // Killing lets the popup leave first: it still exists after 0.2 s and is gone by 0.4 s.
  Wait(0.2);
  EXPECT_TRUE(first);
  Wait(0.2);
  EXPECT_FALSE(first || HasShadow());
  TapOn(Ui("Hud/Tip"));
  EXPECT_TRUE(IsShown("TipPopup"));
}

TEST_F(PopupRequests, AnOpenOneThatLostItsViewGetsANewOneQuietly) {
  GameUIEntity& tip = contexts().FindOrCreatePopup("TipPopup");
  // The model is fetched while the view still exists, because losing the view also takes the
  // prefab off the entity.
  BasePopup& model = *tip.popupPrefab().value;
  const Ref<BasePopup> lost = tip.instance().value;
  lost->GetNode().Destroy();
  Wait(0.1);
  ASSERT_FALSE(lost || tip.hasPopupPrefab());
  // Its template is known again before anything has built a view of it.
  tip.ReplacePopupPrefab(model);
  tip.SetOpen(true);
  Wait(0.2);
  ASSERT_TRUE(tip.hasInstance());
  EXPECT_TRUE(IsShown("TipPopup"));
  EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "building the view that an open popup lacks is no error";
}

TEST_F(PopupRequests, AStandardOneRunsItsActionsOnceAndLoadsItsImagesWhenShown) {
  // Getting the popup builds it, but its picture is not loaded before it is shown.
  StandardPopup& gift = *contexts().GetPopup<StandardPopup>();
  EXPECT_FALSE(Ui("Popups/Gift/Art").Require<UiImage>().sprite);
  std::string heard;
  gift.OnCloseButtonClickAction = [&] { heard += "click "; };
  gift.OnClosedAction = [&] { heard += "closed "; };
  // Both actions are dropped after they run, so the second round adds nothing to the text.
  for (int round = 0; round < 2; ++round) TapOn(Open("Gift").GetNode().At("Frame/Close"));
  EXPECT_EQ(heard, "click closed ");
  EXPECT_EQ(Ui("Popups/Gift/Art").Require<UiImage>().sprite.Name(), "kit/glow");
  // The second showing uses the picture that is already loaded.
  EXPECT_EQ(AutoLoadingPopupImages::LoadCount("kit/glow"), 1);
}

TEST_F(PopupRequests, TheWaitingClockTurnsWithoutAShadowAndCoversNothing) {
  const auto stop = WaitPopup::ShowAndGetCloseCallback();
  Settle();
  EXPECT_FALSE(HasShadow());
  const Node& hand = Ui("Popups/WaitPopup/Frame/Minutes");
  const float before = hand.LocalAngle();
  Tick(2);
  // The remainder folds the difference into -180 to 180, so a turn past zero does no harm: from 3
  // to 353 degrees gives 350, which becomes -10.
  EXPECT_NEAR(std::remainder(hand.LocalAngle() - before, 360), -10, 0.01);
  Open("TipPopup");
  // The waiting clock is left standing when another popup opens over it.
  EXPECT_TRUE(IsShown("WaitPopup"));
  stop();
  Settle();
  EXPECT_FALSE(IsShown("WaitPopup"));
}

TEST_F(PopupRequests, SoundsArePlayedByTheirExactNames) {
  MusicPlayer& player = **MusicPlayer::SharedInstance;
  for (const std::string_view name :
       {MusicPlayer::openQuestWindowKey, MusicPlayer::closeQuestWindowKey, MusicPlayer::starFlyStartKey,
        MusicPlayer::starFlyFinishKey, MusicPlayer::match3Fall}) {
    EXPECT_NE(player.GetSoundByName(name), nullptr) << name;
  }
  // A name that does not match exactly plays nothing and logs an error.
  player.PlaySoundWithName("buttontap");
  // The index is one past the end and falls back to the last sound: with five sounds, index 5
  // plays the fifth.
  player.PlayMatchSound(static_cast<int>(player.TokenMatchSound.size()));
  EXPECT_THAT(platform.audio.TakeSounds(), ElementsAre(player.TokenMatchSound.back().clip.Name()));
  EXPECT_THAT(TakeErrors(), ElementsAre("NO sound with name = buttontap"));
}

}  // namespace
}  // namespace ember
