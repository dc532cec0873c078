/*
 * Plays story steps that work on the interface: popups, the head-up display, the question for a
 * name, and the locking and pressing of buttons. The first fixture uses the town's own interface,
 * while the second creates three button entities and drives them through their components. Waiting
 * steps are checked while still open and again after the event that should end them. What a step
 * changes stays in the contexts, so within a test later expectations build on earlier steps.
 */
#include <string>
#include <vector>

#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/error.h"
#include "town/quests/actions/button_actions.h"
#include "town/quests/actions/popup_actions.h"
#include "town/quests/director/story_test.h"
#include "ui/popups/base_popup.h"
#include "ui/root/game_ui_view.h"

namespace ember {
namespace {

class InterfaceSteps : public StoryTest {
 public:
  InterfaceSteps() { EnterTown(); }

  static std::shared_ptr<const QuestPostActionDescription> Open(std::string name, bool show) {
    return Step<OpenPopupAction>([&](OpenPopupAction& action) {
      action.PopupName = std::move(name);
      action.Show = show;
    });
  }
  static std::shared_ptr<const QuestPostActionDescription> WaitClose(std::string name) {
    return Step<WaitClosePopupAction>([&](WaitClosePopupAction& action) { action.PopupName = std::move(name); });
  }
};

TEST_F(InterfaceSteps, OpenAndCloseAPopupAndWaitOnlyForALaterClosing) {
  // The name may carry a path: this opens the popup that every other call here knows as
  // StarInfoPopup.
  const auto play = PlayTask({Open("ui.popups.StarInfoPopup", true), WaitClose("StarInfoPopup")});
  Wait(1);
  EXPECT_TRUE(contexts().IsPopupOpened("StarInfoPopup"));
  EXPECT_FALSE(play->completed);

  // Played as a task of its own, because the first one is still held by its wait. This closing is
  // what completes it.
  PlayTask({Open("StarInfoPopup", false)});
  Wait(1);
  EXPECT_FALSE(contexts().IsPopupOpened("StarInfoPopup"));
  EXPECT_FALSE(contexts().GetPopup("StarInfoPopup")->GetNode().IsActive());
  EXPECT_TRUE(play->completed);

  // The popup is closed already, so the wait lasts until it has been opened and closed again.
  const auto again = PlayTask({WaitClose("StarInfoPopup")});
  Wait(1);
  EXPECT_FALSE(again->completed);
  // Opening the popup again does not end the wait; only the closing after it does.
  contexts().FindOrCreatePopup("StarInfoPopup").SetOpen(true);
  Wait(1);
  EXPECT_FALSE(again->completed);
  contexts().FindOrCreatePopup("StarInfoPopup").SetClose(true);
  Wait(1);
  EXPECT_TRUE(again->completed);
}

TEST_F(InterfaceSteps, EndTheTaskOnAPopupThatDoesNotExist) {
  const DirectorState before = contexts().gameUI.gameUIView().value->GetState();
  // The second step is there to be skipped. With its defaults it would hide the display, so an
  // unchanged state shows that the task ended at the popup it could not open.
  const auto play = PlayTask({Open("NoSuchPopup", true), Step<ShowGameViewAction>()});
  EXPECT_TRUE(play->failed());
  EXPECT_EQ(contexts().gameUI.gameUIView().value->GetState(), before);
}

TEST_F(InterfaceSteps, HideAndShowTheHeadUpDisplay) {
  GameUIView& hud = *contexts().gameUI.gameUIView().value;
  // State is left at its default, which means hide; the next step sets it to show the display
  // again.
  PlayTask({Step<ShowGameViewAction>([](ShowGameViewAction& action) { action.Instant = true; })});
  EXPECT_EQ(hud.GetState(), DirectorState::Hide);
  PlayTask({Step<ShowGameViewAction>([](ShowGameViewAction& action) { action.State = true; })});
  EXPECT_EQ(hud.GetState(), DirectorState::Show);
}

TEST_F(InterfaceSteps, AskForTheNameUntilOneIsConfirmed) {
  PlayerDataContext& player = contexts().playerData;
  // The rounds build on each other: the first gives a new player the name Ada, and the second
  // starts with that name and replaces it with Wren.
  for (const bool hadName : {false, true}) {
    const auto play = PlayTask({Step<InputNameAction>()});
    Wait(1);
    EXPECT_TRUE(contexts().IsPopupOpened("InputNamePopup"));
    EXPECT_FALSE(play->completed);
    player.ReplacePlayerName(hadName ? "Wren" : "Ada");
    // No time passes after the name is replaced, so the step must answer to the change itself and
    // not to the popup closing.
    EXPECT_TRUE(play->completed) << hadName;
  }
}

TEST_F(InterfaceSteps, AskingAPlayerWhoHasANameEndsWithTheCrossAndKeepsTheName) {
  contexts().playerData.ReplacePlayerName("Wren");
  const auto play = PlayTask({Step<InputNameAction>()});
  Wait(1);
  ASSERT_TRUE(contexts().IsPopupOpened("InputNamePopup"));
  // With a name already there, closing the popup is enough to end the step, and no new name has to
  // be confirmed.
  TapNode("InputNamePopup/Frame/Close");
  Wait(1);
  EXPECT_FALSE(contexts().IsPopupOpened("InputNamePopup"));
  EXPECT_TRUE(play->completed);
  EXPECT_EQ(contexts().playerData.playerName().value, "Wren");
}

class ButtonSteps : public StoryTest {
 public:
  ButtonSteps() {
    EnterTown();
    // The tests rely on this order: index 0 is North, 1 is South and 2 is East. The last has its
    // popup's name in front, and gets its own short name as a real name after the loop.
    for (const char* name : {"North", "South", "Popup.East"}) {
      GameUIEntity& button = contexts().gameUI.CreateEntity();
      button.SetButton(true);
      button.AddName(name);
      _buttons.push_back(button);
    }
    _buttons.back()->AddRealName("East");
  }

  std::vector<bool> Blocked() const {
    std::vector<bool> blocked;
    for (const Ref<GameUIEntity>& button : _buttons) blocked.push_back(button->isBlocked());
    return blocked;
  }
  // The index is not checked, so it must be from 0 to 2.
  GameUIEntity& Button(int index) { return *_buttons[index]; }

  // Plays one blocking step. Locks stay on the buttons afterwards, so each call starts from what
  // the previous one left.
  void Block(bool isBlocking, bool exceptMode, std::vector<std::string> ids) {
    PlayTask({Step<BlockButtonAction>([&](BlockButtonAction& action) {
      action.isBlocking = isBlocking;
      action.exceptMode = exceptMode;
      action.ButtonIds = std::move(ids);
    })});
  }

 private:
  std::vector<Ref<GameUIEntity>> _buttons;
};

TEST_F(ButtonSteps, LockTheOthersUnlockTheListedOrLeaveTheRest) {
  // In except mode the listed buttons end up unlocked and all the others locked.
  Block(true, true, {"North"});
  EXPECT_EQ(Blocked(), (std::vector{false, true, true}));
  // Without except mode the listed button is unlocked and the rest keep their state, even though
  // isBlocking is true: South opens, while East stays locked from the call before.
  Block(true, false, {"South"});
  EXPECT_EQ(Blocked(), (std::vector{false, false, true}));
  // A button is listed by its own name, not by the one that carries its popup's.
  Block(true, true, {"East"});
  EXPECT_EQ(Blocked(), (std::vector{true, true, false}));
  // With isBlocking off and nothing listed, every lock is lifted.
  Block(false, false, {});
  EXPECT_EQ(Blocked(), (std::vector{false, false, false}));

  PlayTask({Step<BlockButtonAction>([](BlockButtonAction& action) { action.globalBlocking = true; })});
  EXPECT_TRUE(contexts().GlobalButtonsBlocking);
  // The step writes the global flag each time, so one with its defaults takes the global lock off
  // again.
  PlayTask({Step<BlockButtonAction>()});
  EXPECT_FALSE(contexts().GlobalButtonsBlocking);
}

TEST_F(ButtonSteps, WaitForAPressOfAListedButtonByEitherName) {
  // A press is matched by the full name or by the short one, unlike the locking above, which goes
  // by the short name.
  for (const char* listed : {"Popup.East", "East"}) {
    const auto play = PlayTask({Step<WaitClickOnButtonAction>([&](WaitClickOnButtonAction& action) {
      action.ButtonIds = {"South", listed};
    })});
    // North is not on the list, so its press must leave the step waiting.
    Button(0).SetClick(true);
    EXPECT_FALSE(play->completed);
    Button(2).SetClick(true);
    EXPECT_TRUE(play->completed) << listed;
    // The presses are taken back so that the next round does not start with buttons that are
    // already clicked.
    Button(0).SetClick(false);
    Button(2).SetClick(false);
  }
}

}  // namespace
}  // namespace ember
