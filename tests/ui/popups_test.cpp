/*
 * Opens, covers, closes and kills popups in a whole town, where they share one shadow and one HUD
 * display. The fixture writes each Opened event as "+name" and each Closed event as "-name" into
 * one list, which the message tests also use for their answers. A test can so compare the full
 * order of events, while node activity and the shadow's sibling index show what is on screen.
 */
#include "ecs/contexts/game_ui_context.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "support/game/town_test.h"
#include "ui/buttons/common_popup_button.h"
#include "ui/popups/letter_migration_popup.h"
#include "ui/popups/message_box_popup.h"
#include "ui/popups/small_popups.h"
#include "ui/popups/standard_popup.h"
#include "ui/root/game_ui_view.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Popups : public TownTest {
 public:
  Popups() {
    AddResource("templates/popups/Notice.json", R"({"extends": "kit/popup", "active": false,
      "behaviours": {"StandardPopup": {"CloseButton": "Frame/Close", "hideHUD": true}}})");
    EnterTown();
    // The listeners join after the town is entered, so popups that open on the way in leave no
    // trace in the list.
    BasePopup::Opened->Add(&listening, [this](BasePopup& popup) { heard.push_back("+" + popup.GetNode().name); });
    BasePopup::Closed->Add(&listening, [this](BasePopup& popup) { heard.push_back("-" + popup.GetNode().name); });
  }

  BasePopup& Open(std::string_view name) {
    // The result is used unchecked, so the name must belong to a known popup.
    BasePopup& popup = *contexts().GetPopup(name);
    popup.Open();
    Wait(0.5);
    return popup;
  }

  static Node& Shadow() { return *Scenes().FindNode("Popups/Shadow"); }
  static bool IsShaded() { return Shadow().Require<UiImage>().IsEnabled(); }
  static DirectorState Display() { return contexts().gameUI.gameUIView().value->GetState(); }

  std::vector<std::string> heard;
  // Declared after the list and therefore destroyed before it, which ends the listening while the
  // list still exists.
  Lifetime listening;
};

TEST_F(Popups, EveryShippedPopupOpensAndCloses) {
  const auto configured = GameUIMatcher::AllOf(GameUIMatcher::Name(), GameUIMatcher::Path());
  std::vector<std::string> names;
  // The names are copied first, because opening popups builds views and may change the group
  // during the walk.
  for (const GameUIEntity& entity : contexts().gameUI.Group(configured).Entities())
    names.push_back(entity.name().value);
  // Without this, an empty group would let the loop below pass with nothing tried.
  ASSERT_THAT(names, testing::Contains("SettingWindow"));

  for (const std::string& name : names) {
    BasePopup& popup = Open(name);
    EXPECT_TRUE(popup.GetNode().IsActive()) << name;
    // Each popup is closed before the next opens, so that none is judged while covered.
    popup.Close();
    Wait(0.5);
    EXPECT_FALSE(popup.GetNode().IsActive() || IsShaded()) << name;
  }
}

TEST_F(Popups, OneHidesTheOneUnderItAndBringsItBack) {
  BasePopup& under = Open("Notice");
  EXPECT_EQ(Display(), DirectorState::Hide);
  BasePopup& above = Open("TipPopup");
  EXPECT_FALSE(under.GetNode().IsActive());
  EXPECT_EQ(Shadow().SiblingIndex(), above.GetNode().SiblingIndex() - 1);

  const auto endWait = WaitPopup::ShowAndGetCloseCallback();
  Wait(0.5);
  EXPECT_TRUE(above.GetNode().IsActive());
  // The waiting clock neither hides the popup under it nor draws the shadow to itself.
  EXPECT_EQ(Shadow().SiblingIndex(), above.GetNode().SiblingIndex() - 1);
  endWait();
  Wait(0.5);

  TapNode("TipPopup/Frame/Close");
  Wait(0.5);
  EXPECT_EQ(Shadow().SiblingIndex(), under.GetNode().SiblingIndex() - 1);
  // The display stays hidden because "Notice", which asked for that, is on top again.
  EXPECT_EQ(Display(), DirectorState::Hide);
  TapNode("Notice/Frame/Close");
  Wait(0.5);
  EXPECT_EQ(Display(), DirectorState::Show);
  // Being covered and coming back raises no events: "Notice" has one "+" and one "-" in spite of
  // "TipPopup".
  EXPECT_THAT(heard, ElementsAre("+Notice", "+TipPopup", "+WaitPopup", "-WaitPopup", "-TipPopup", "-Notice"));
}

TEST_F(Popups, OneThatIsOpenedOnItsWayOutStays) {
  BasePopup& popup = Open("TipPopup");
  popup.Close();
  // Three frames are enough to begin the way out but not to end it.
  Tick(3);
  Open("TipPopup");
  EXPECT_TRUE(popup.GetNode().IsActive() && IsShaded());
  // The interrupted closing raises no Closed event, so there are two "+" entries and no "-".
  EXPECT_THAT(heard, ElementsAre("+TipPopup", "+TipPopup"));
}

TEST_F(Popups, OneThatIsCoveredOnItsWayOutDoesNotComeBack) {
  BasePopup& leaving = Open("Notice");
  leaving.Close();
  Tick(3);
  Open("TipPopup").Close();
  Wait(1);
  EXPECT_FALSE(leaving.GetNode().IsActive());
  // Both popups must report closing, but which reports first is left open.
  EXPECT_THAT(heard, testing::UnorderedElementsAre("+Notice", "-Notice", "+TipPopup", "-TipPopup"));
  EXPECT_EQ(Display(), DirectorState::Show);
}

TEST_F(Popups, OneThatLeftTheDisplayAloneDoesNotMoveItOnClosing) {
  const Node& top = AwaitNode("Hud/Top");
  const Vec2 place = top.AnchoredPosition();
  Open("TipPopup").Close();
  // WaitFor gives up after a second with false, which here means that the HUD's top never moved.
  EXPECT_FALSE(WaitFor([&] { return top.AnchoredPosition() != place; }, 1));
}

TEST_F(Popups, AKilledOneIsBuiltAnewByItsButton) {
  Node& node = Node::Create("Opener", Scenes().FindNode("UI/Hud"));
  // The node sleeps while its button, names and contexts are filled in, so that the opener wakes
  // up complete.
  node.SetActive(false);
  auto& opener = node.Add<CommonPopupButton>();
  opener.Button = node.Add<UiButton>();
  opener.ButtonName = "Opener";
  opener.PopupName = "Notice";
  opener.Show = true;
  opener.Inject(contexts());
  node.SetActive(true);

  // A click during the block is lost, not kept for later: nothing has opened when the block is
  // lifted.
  contexts().GlobalButtonsBlocking = true;
  opener.Button->Click();
  Tick();
  contexts().GlobalButtonsBlocking = false;
  EXPECT_THAT(heard, testing::IsEmpty());

  opener.Button->Click();
  Tick();
  const Ref<BasePopup> first = contexts().GetPopup("UI.Notice");
  // The button holds on to no particular view, so after the kill its next click builds a fresh
  // one.
  first->Kill();
  Wait(0.3);
  EXPECT_FALSE(first || IsShaded());
  opener.Button->Click();
  Tick();
  EXPECT_TRUE(contexts().GetPopup("Notice")->GetNode().IsActive());

  EXPECT_FALSE(contexts().HasPopup("Nothing") || contexts().GetPopup("Nothing"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Entity popup was not created")));
}

TEST_F(Popups, ASupersededMessageIsAnsweredOnce) {
  const auto note = [this](std::string what) { return [this, what] { heard.push_back(what); }; };
  // The second message answers the first with its "no", and the third answers the second with its
  // only callback. The extra click after the tap finds the third already answered.
  MessageBoxPopup::ShowMessageTwoBtns("1", "", "", "", note("yes"), note("no"));
  MessageBoxPopup::ShowMessage("2", "", "", note("second"), true);
  MessageBoxPopup::ShowMessage("3", "", "", note("third"), true);
  TapNode("MessageBox/Frame/Body/Buttons/Confirm");
  MessageBoxPopup::GetInstanceMessageBox()->OnClick();
  EXPECT_THAT(heard, ElementsAre("no", "second", "third"));

  // Shown while the last is still on its way out.
  MessageBoxPopup::ShowMessage("4", "", "", note("stays"), false);
  Wait(1);
  // The closing that "3" had begun must not take "4" away. As "4" stays open on its answer, each
  // tap is heard.
  TapNode("MessageBox/Frame/Body/Buttons/Confirm");
  TapNode("MessageBox/Frame/Body/Buttons/Confirm");
  Wait(1);
  EXPECT_TRUE(MessageBoxPopup::IsActive());
  EXPECT_THAT(heard, ElementsAre("no", "second", "third", "stays", "stays"));
}

TEST_F(Popups, TheLettersCrossDeclinesAnOfferAndConfirmsNews) {
  const auto note = [this](std::string what) { return [this, what] { heard.push_back(what); }; };
  // With two callbacks the cross takes the declining one; the simple letter has one, and the cross
  // calls that.
  LetterMigrationPopup::ShowHard(note("accepted"), note("declined"));
  TapNode("Letter/Frame/Close");
  LetterMigrationPopup::ShowSimply(note("read"), true);
  TapNode("Letter/Frame/Close");
  Wait(0.5);
  EXPECT_FALSE(LetterMigrationPopup::IsActive());
  EXPECT_THAT(heard, ElementsAre("declined", "read"));
}

}  // namespace
}  // namespace ember
