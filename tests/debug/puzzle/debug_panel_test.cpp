/*
 * Checks the debug panel of a puzzle level: its lock, its categories of action buttons, the long
 * press that reveals it and the report button. The level registers its actions when it starts, and
 * each test then clicks the panel's own buttons and looks at which nodes are active. What shows
 * depends on two things together, the lock and the state of the action's category, and a changed
 * state may wait for the next unlock. The last tests look at what covers the unlock button on
 * screen and at the report form.
 */
#include "debug/puzzle/debug_panel.h"

#include <gtest/gtest.h>

#include "debug/puzzle/debug_panel_gesture.h"
#include "debug/report/custom_log_view.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/hit_test.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/controls/match3_pause_controller.h"
#include "support/game/small_board_scene.h"
#include "ui/popups/message_box_popup.h"

namespace ember {
namespace {

/// The level's own actions, which its display and assistants put on the panel.
constexpr const char* kLevelActions[] = {"Quit Level", "Fail Level", "Complete Level", "Out Of Moves",
                                         "+5 Moves!",  "Add a bomb", "Drop statistics"};

class PuzzleDebugPanel : public SmallBoardScene {
 public:
  void SetUp() override {
    Start(SmallBoardLevel({"RGBY", "gbyr", "bgry"}));
    Tick();
  }

  static DebugPanel& Panel() { return *DebugPanel::Main(); }
  // An action that was never registered counts as not shown, so a test that expects a button to
  // exist has to ask for that separately.
  static bool IsShown(const std::string& action) {
    const UiButton* button = Panel().FindButton(action);
    return button && button->GetNode().IsActive();
  }
  static bool AnyActionShown() {
    for (const char* action : kLevelActions) {
      if (IsShown(action)) return true;
    }
    return false;
  }
  // Each click flips the category between shown and hidden, so the result depends on the state
  // before it.
  static void ClickDelegates() { Panel().FindCategory(DebugPanel::delegatesCategory)->button->Click(); }
  // Presses the middle of the node's area on the screen, through the simulated pointer. The path
  // must exist in the active scene, as the result is used unchecked.
  void HoldOn(const char* path, double seconds) {
    const Node& node = *Scenes().Active().Find(path);
    Hold(ScreenRectOf(node).Center(), seconds);
  }
};

TEST_F(PuzzleDebugPanel, StartsLockedWithTheLevelsActionsRegisteredAndHidden) {
  ASSERT_TRUE(DebugPanel::Main());
  EXPECT_TRUE(Panel().locked);
  EXPECT_FALSE(Panel().unlockPanel->IsActiveSelf()) << "the unlock button waits for the hidden gesture";
  // While locked the panel must let the pointer through, or it would take the touches meant for
  // the board.
  EXPECT_FALSE(Panel().group->blocksPointer);
  for (const char* action : kLevelActions) EXPECT_TRUE(Panel().FindButton(action)) << action;
  EXPECT_FALSE(AnyActionShown());

  // A new category starts hidden: unlocking alone shows no action, the toggle then does, and the lock hides them.
  Panel().unlockButton->Click();
  EXPECT_TRUE(Panel().group->blocksPointer);
  EXPECT_FALSE(AnyActionShown());
  // The category started hidden, so this first click shows it.
  ClickDelegates();
  for (const char* action : kLevelActions) EXPECT_TRUE(IsShown(action)) << action;
  Panel().lockButton->Click();
  EXPECT_FALSE(AnyActionShown());
}

TEST_F(PuzzleDebugPanel, AnActionAddedTwiceUnderOneNameIsOneButtonThatRunsBoth) {
  int first = 0;
  int second = 0;
  DebugPanel::AddDelegate(Panel(), "Twice", [&] { ++first; });
  DebugPanel::AddDelegate(Panel(), "Twice", [&] { ++second; });
  Panel().FindButton("Twice")->Click();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // The second registration added no child: the seven actions of the level and "Twice" make eight.
  EXPECT_EQ(Panel().logContent->ChildCount(), std::size(kLevelActions) + 1);
}

TEST_F(PuzzleDebugPanel, HideAllChangesWhatShowsOnlyAtTheNextUnlock) {
  Panel().unlockButton->Click();
  // The category is now shown, which gives the next click on hide all something to change.
  ClickDelegates();
  Panel().hideAllButton->Click();
  // The state changes at once although the buttons do not, so the two disagree until the panel is
  // locked and unlocked.
  EXPECT_FALSE(Panel().FindCategory(DebugPanel::delegatesCategory)->state);
  EXPECT_TRUE(IsShown("Fail Level")) << "hide all alone leaves the buttons as they were";
  Panel().lockButton->Click();
  Panel().unlockButton->Click();
  EXPECT_FALSE(AnyActionShown()) << "the unlock applies the category's state";
  Panel().showAllButton->Click();
  // Show all is likewise put to the test after a lock and an unlock, which apply the new state to
  // the buttons.
  Panel().lockButton->Click();
  Panel().unlockButton->Click();
  EXPECT_TRUE(IsShown("Fail Level"));
}

TEST_F(PuzzleDebugPanel, AFailLevelActionEndsTheLevelWhileItWaits) {
  // The click goes straight to the button, so the action runs although the panel is still locked
  // and the button hidden.
  Panel().FindButton("Fail Level")->Click();
  EXPECT_EQ(Session().Rule().Mode, PlayingMode::YouLose);
}

TEST_F(PuzzleDebugPanel, ALongPressOnTheGoalsShowsTheUnlockButtonAndATapDoesNot) {
  // One second is the short press here, so the default hold time has to stay above it.
  HoldOn("UI/Hud/Gameplay/Goals", 1);
  EXPECT_FALSE(Panel().unlockPanel->IsActive());
  // Closing the panel first shows that the gesture also reopens it, not just its unlock part.
  Panel().closeButton->Click();
  // The extra 0.2 s carries the press clearly past the limit, whatever the frame length adds or
  // takes.
  HoldOn("UI/Hud/Gameplay/Goals", DebugPanelGesture::kDefaultHoldSeconds + 0.2);
  EXPECT_TRUE(Panel().GetNode().IsActive()) << "a closed panel comes back";
  EXPECT_TRUE(Panel().unlockPanel->IsActive());
}

// The unlock button sits at the top, where the pause menu drops in and the level's windows open.
TEST_F(PuzzleDebugPanel, TheUnlockButtonLiesUnderThePauseMenuAndTheLevelsWindows) {
  // Shows the button without the long press, which has its own test.
  Panel().ShowUnlock();
  Tick();
  const Node& unlock = Panel().unlockButton->GetNode();
  const Vec2 point = ScreenRectOf(unlock).Center();
  // Asks anew at each call what the pointer would hit at the button's middle. The hit may be a
  // part inside the button, so it is compared by containment, not by identity.
  const auto reachesUnlock = [&] {
    const Node* hit = InterfaceAt(point);
    return hit && hit->IsInside(unlock);
  };
  ASSERT_TRUE(reachesUnlock()) << "nothing covers it yet";

  Scenes().Active().FindFirst<Match3PauseController>(Among::All)->Show();
  // The menu needs time to move over the button; the same wait after hiding lets it move away
  // again.
  Wait(1);
  EXPECT_FALSE(reachesUnlock()) << "the pause menu covers it";
  Scenes().Active().FindFirst<Match3PauseController>(Among::All)->Hide();
  Wait(1);
  ASSERT_TRUE(reachesUnlock());

  Panel().FindButton("Out Of Moves")->Click();
  ASSERT_TRUE(WaitFor([] { return Scenes().FindNode("LoseScreen") != nullptr; }));
  Wait(1);
  EXPECT_FALSE(reachesUnlock()) << "the lose screen covers it";
}

TEST_F(PuzzleDebugPanel, TheReportButtonOpensTheFormWhileTheLevelIsRecorded) {
  Panel().SendCustomLog();
  EXPECT_TRUE(Panel().CustomLogs->GetNode().IsActive());
  EXPECT_FALSE(MessageBoxPopup::IsActive());
}

TEST_F(PuzzleDebugPanel, TheReportButtonSaysSoWhenThereIsNoRecord) {
  // Takes the level's data away from the panel, so it has no record to report and must open the
  // message box in place of the form.
  Panel().runTimeData = {};
  Panel().SendCustomLog();
  EXPECT_FALSE(Panel().CustomLogs->GetNode().IsActive());
  ASSERT_TRUE(MessageBoxPopup::IsActive());
  EXPECT_EQ(MessageBoxPopup::GetInstanceMessageBox()->TitleText->text, "Error");
  EXPECT_EQ(MessageBoxPopup::GetInstanceMessageBox()->BodyText->text, "Record is Null :(");
}

}  // namespace
}  // namespace ember
