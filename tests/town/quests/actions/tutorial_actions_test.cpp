/*
 * Plays the tutorial steps and checks the popups they open, the buttons they block and the event
 * they send. The fixture supplies cut-down overlay templates before entering the town, so the
 * steps can open them by popup type. A help or arrow overlay is opened by one step and closed by a
 * second step of the same class with Show set to false. Both opening steps complete at once, so
 * the story does not wait for the overlay to be closed.
 */
#include "town/quests/actions/tutorial_actions.h"

#include <vector>

#include "ecs/contexts/game_ui_context.h"
#include "engine/scene/node.h"
#include "town/quests/director/story_test.h"
#include "ui/tutorial/tutorial_arrows.h"
#include "ui/tutorial/tutorial_help_message_popup.h"

namespace ember {
namespace {

class TutorialSteps : public StoryTest {
 public:
  TutorialSteps() {
    // The shape of the shipped overlays, with only what the steps touch.
    AddResource("templates/popups/TutorialHelpMessagePopup.json", R"({"anchors": "stretch", "active": false,
      "behaviours": {"TutorialHelpMessagePopup": {"Position": "Message", "Image": "Message/Picture",
        "Localization": "Message/Hint"}},
      "children": [{"name": "Message", "children": [{"name": "Picture", "behaviours": {"UiImage": {}}},
        {"name": "Hint", "behaviours": {"UiText": {}, "LocalizedText": {}}}]}]})");
    // The name inside _tutorialSteps is what InstanceId is matched with, so the test must ask for
    // the same name that stands here.
    AddResource("templates/popups/TutorialArrows.json", R"({"anchors": "stretch", "active": false,
      "behaviours": {"TutorialArrows": {"darkObject": "Dark",
        "_tutorialSteps": [{"name": "QuestPickInstance", "enableObject": "Pick"}]}},
      "children": [{"name": "Dark", "anchors": "stretch", "behaviours": {"UiImage": {}}}, {"name": "Pick"}]})");
    EnterTown();
  }

  // Makes a bare button entity without a view, which is enough for steps that look buttons up in
  // the context. The real name is added only when given, so a button can carry two different
  // names.
  static GameUIEntity& Button(const char* name, const char* realName = nullptr) {
    GameUIEntity& button = contexts().gameUI.CreateEntity();
    button.SetButton(true);
    button.AddName(name);
    if (realName) button.AddRealName(realName);
    return button;
  }
};

TEST_F(TutorialSteps, ShowTheHintAtItsAnchorAndHideItAgain) {
  const auto shown = PlayTask({Step<ShowTutorialHelpAction>([](ShowTutorialHelpAction& action) {
    action.TextId = "tutorialFirstTask";
    action.SpriteId = "tutor_Zivaver";
    action.Position = TutorHelpPosition::BottomRightCorner;
  })});
  EXPECT_TRUE(shown->completed) << shown->Why();
  GameUIEntity& popup = contexts().FindOrCreatePopup<TutorialHelpMessagePopup>();
  EXPECT_TRUE(popup.isOpen());
  EXPECT_TRUE(popup.isNoShadow());
  const auto& view = *popup.instance().value.As<TutorialHelpMessagePopup>();
  // The anchor is turned into a local position of the message node: the bottom right corner gives
  // 350 to the right and 250 down from the origin.
  EXPECT_EQ(Vec2(view.Position->LocalPosition()), Vec2(350, -250));

  Wait(1);
  EXPECT_TRUE(
      PlayTask({Step<ShowTutorialHelpAction>([](ShowTutorialHelpAction& action) { action.Show = false; })})->completed);
  // The closing step has already completed, but the popup is given a second to close before it is
  // checked.
  Wait(1);
  EXPECT_FALSE(contexts().IsPopupOpened("TutorialHelpMessagePopup"));
}

TEST_F(TutorialSteps, ShowAStepOfTheArrowsAndCloseThem) {
  const auto shown = PlayTask(
      {Step<SpawnUIPrefabAction>([](SpawnUIPrefabAction& action) { action.InstanceId = "QuestPickInstance"; })});
  EXPECT_TRUE(shown->completed);
  GameUIEntity& popup = contexts().FindOrCreatePopup<TutorialArrows>();
  EXPECT_TRUE(popup.isOpen());
  EXPECT_TRUE(popup.isNoShadow());
  ASSERT_NE(popup.instance().value.As<TutorialArrows>()->CurrentStep(), nullptr);
  EXPECT_EQ(popup.instance().value.As<TutorialArrows>()->CurrentStep()->name, "QuestPickInstance");

  Wait(1);
  PlayTask({Step<SpawnUIPrefabAction>([](SpawnUIPrefabAction& action) { action.Show = false; })});
  Wait(1);
  EXPECT_FALSE(contexts().IsPopupOpened("TutorialArrows"));
}

TEST_F(TutorialSteps, PointAtButtonsByTheNamesTheyCarryAndLastTheirWaitingTime) {
  const std::vector<Ref<GameUIEntity>> buttons{Button("Play"), Button("Market"), Button("Popup.Close", "Close")};
  const auto play = PlayTask({Step<TutorialArrowAction>([](TutorialArrowAction& action) {
    action.Buttons = {{.Id = "Play"}, {.Id = "Close"}};
    action.isBlockOtherButton = true;
    action.WaitingTime = 2;
  })});
  // Buttons are matched by name and not by real name. The third one is named Popup.Close and only
  // its real name is Close, so the id Close does not spare it and it is blocked like Market. Play
  // matches and stays free.
  EXPECT_FALSE(buttons[0]->isBlocked());
  EXPECT_TRUE(buttons[1]->isBlocked());
  EXPECT_TRUE(buttons[2]->isBlocked());
  // WaitingTime is in seconds: the step still holds the chain at 1.9 and lets it go by 2.1,
  // although no button was pressed.
  Wait(1.9);
  EXPECT_FALSE(play->completed);
  Wait(0.2);
  EXPECT_TRUE(play->completed);
}

TEST_F(TutorialSteps, ReportAStepAndGoOn) {
  // The earlier count is taken first, so events sent before this step do not disturb the check.
  const int before = Sent("tutorial_step_start");
  const auto play =
      PlayTask({Step<TutorStepCompleteAction>([](TutorStepCompleteAction& action) { action.stepNumber = 3; })});
  EXPECT_TRUE(play->completed);
  EXPECT_EQ(Sent("tutorial_step_start"), before + 1);
}

}  // namespace
}  // namespace ember
