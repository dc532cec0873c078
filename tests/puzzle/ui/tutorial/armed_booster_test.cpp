#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/node.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls/ui_button.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "puzzle/ui/tutorial/dialogue_layer.h"
#include "puzzle/ui/tutorial/speech_bubble_match3.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

/// A lesson level named `name` whose script is `dialogue`, on a board where the swap of (2, 0) up to (2, 1) lines up
/// three red chips.
std::string LessonLevel(const std::string& name, const std::string& dialogue) {
  return R"({"$type": "LevelObject", "LevelInfo": {
  "Name": ")" +
         name + R"(",
  "type": "puzzle/rules/MatchThreeSwapRule",
  "bonus": "puzzle/rules/BombsBonus",
  "movesCount": 20,
  "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"],
  "LevelProbabilityInfo": {"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [0.25, 0.25, 0.25, 0.25, 0, 0, 0]}]},
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 500}]}],
  "extensions": [{"prefab": "puzzle/tutorial/Dialogue", "parameters": [{"name": "actions", "Text": ")" +
         dialogue + R"("}]}],
  "board": ["ggggggg", "ccccccc", "ccccccc", "ccccccc", "ccccccc", "rrbcccc", "ccrcccc"],
  "legend": {
    "c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]}],
    "r": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}],
    "b": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
          {"name": "SlotGenerator", "type": "Modifier"}]}}})";
}

/// A lesson that asks for that one swap; before its line comes there is a pause in which the booster bar is free, as
/// it is before the first line of a lesson.
const std::string kLevel = LessonLevel(
    "swap_lesson",
    R"(<dialogue><ActionDelay>3</ActionDelay><ActionLimitInteraction slots=\"(2, 1);(2, 0)\"/><ActionHighlightSlots slots=\"(2, 1);(2, 0)\"/><ActionHelper slots=\"(2, 0);(2, 1)\"/><ActionDialog text_token=\"crypt_swap\" wait_swap=\"1\" focused=\"0\" align=\"1\"/><ActionHelper/><ActionLimitInteraction disable=\"1\"/></dialogue>)");

/// The same swap, after a first line that the player taps away; between the two lines the board waits for a while, as
/// it does while a line's highlight fades and the next one's comes.
const std::string kTwoLineLevel = LessonLevel(
    "two_line_lesson",
    R"(<dialogue><ActionLimitInteraction slots=\"(2, 1);(2, 0)\"/><ActionDialog text_token=\"crypt_intro\" focused=\"0\" align=\"1\"/><ActionDelay>3</ActionDelay><ActionHelper slots=\"(2, 0);(2, 1)\"/><ActionDialog text_token=\"crypt_swap\" wait_swap=\"1\" focused=\"0\" align=\"1\"/><ActionHelper/><ActionLimitInteraction disable=\"1\"/></dialogue>)");

constexpr int kStock = 3;

class ArmedBooster : public TownTest {
 public:
  /// Enters the town with `level`, named `name`, as the first level, and a few slingshots at hand.
  void Enter(const std::string& name, const std::string& level) {
    AddResource("config/LevelsAssetDecompose.json",
                R"({"$type": "LevelsAssetDecompose", "Levels": [{"Number": 1, "Name": ")" + name + R"("}]})");
    AddResource("Level_Assets/" + name + ".json", level);
    EnterTown();
    Slingshot()->IsUnlocked = true;
    Slingshot()->Amount = kStock;
  }

  static RunTimeData* Hub() { return RunTimeData::SharedInstance(); }
  static SessionInfo* Session() { return Hub() ? Hub()->Current() : nullptr; }
  static std::shared_ptr<BoosterInfo> Slingshot() {
    return contexts().playerData.boosterData().value->GetInfo(BoosterData::SLINGSHOT_BOOSTER, 0, false);
  }
  static bool IsWaitingForMove() {
    SessionInfo* session = Session();
    return session && session->IsPlaying && session->Rule().IsInit && session->Rule().Mode == PlayingMode::Wait &&
           !Hub()->BoosterAssistant->CurrentLogic() && !session->WannaApplyBooster;
  }
  static Vec2 ScreenPointOf(Vec2i cell) {
    const Node& node = Hub()->SlotManager->GetSlot(cell)->GetNode();
    for (const OrthoCamera* camera : OrthoCamera::All()) {
      if (!camera->isOffscreen && camera->Sees(node.layer)) return camera->WorldToScreen(Vec2(node.Position()));
    }
    throw std::runtime_error("no camera sees the board");
  }
  static bool IsDialogueOver() { return !Scenes().FindNode("Dialogue") && !*Dialogue::InteractiveGUI; }
  static bool IsArmed() { return Hub()->BoosterAssistant->CurrentLogic() != nullptr; }
  static bool IsLineUp() { return *Dialogue::InteractiveGUI; }
  /// Whether the bubble of the last line has gone, and with it everything that the line held.
  static bool IsLineGone() {
    const DialogueLayer* layer = DialogueLayer::Main();
    const SpeechBubbleMatch3* bubble = layer ? layer->bubble.Get() : nullptr;
    return !IsLineUp() && bubble && !bubble->GetNode().IsActive();
  }
  void TapTheLine() {
    ASSERT_TRUE(WaitFor([] { return IsLineUp() && MatchThreeSwapRule::IsClickTimeAllow(); }, 30))
        << "the line never comes";
    Tap(ScreenRectOf(DialogueLayer::Main()->bubble->clickHandler->GetNode()).Center());
    ASSERT_TRUE(WaitFor([] { return IsLineGone(); }, 10)) << "a tap does not take the line away";
  }
  void SwapTheLessonsChips() {
    ASSERT_TRUE(WaitFor([] { return Session()->Rule().WaitsForPlayer() && MatchThreeSwapRule::IsClickTimeAllow(); }, 5))
        << "the board does not come back to the player";
    Drag(ScreenPointOf({2, 0}), ScreenPointOf({2, 1}));
  }

  void StartLevel() {
    Wait(1);
    TapNode("PlayLevel");
    TapNode("Match3LevelInfoPopup/Frame/Body/Play");
    AwaitArrival();
    ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, 60)) << "the board never waits for a move";
  }
};

// A slingshot armed while the bar is free still waits for its target when the swap's line comes up. That line opens
// only the two cells of its swap, and a shot into them can leave a board on which the swap matches nothing: the line
// would wait for good, with the bar and the pause menu shut. The line lets the armed booster go instead.
TEST_F(ArmedBooster, ALineThatAsksForASwapLetsGoOfABoosterArmedBeforeIt) {
  Enter("swap_lesson", kLevel);
  StartLevel();
  ASSERT_FALSE(IsLineUp()) << "the pause before the line is over already";
  TapNode("Bar/SlingshotBooster");
  ASSERT_TRUE(WaitFor([] { return IsArmed(); }, 10)) << "the press arms the slingshot";
  ASSERT_TRUE(WaitFor([] { return IsLineUp(); }, 30)) << "the swap's line never comes";

  EXPECT_TRUE(WaitFor([] { return IsWaitingForMove(); }, 10)) << "the slingshot still waits for a target";
  EXPECT_EQ(Slingshot()->Amount.Data(), kStock) << "a booster let go costs nothing";
  EXPECT_TRUE(Hub()->BoosterAssistant->LastBoosterWasCanceled);

  // The swap that the line asks for is still there, and ends the lesson.
  SwapTheLessonsChips();
  EXPECT_TRUE(WaitFor([] { return IsDialogueOver(); }, 30)) << "the lesson waits for a swap that it cannot get";
}

// Between two lines the board waits with the swap's cells open. A slingshot armed there could be shot into them before
// the swap's line opens, which no cancel at the line can undo: the bar stays shut from one line to the next, and
// opens again when the lesson is over.
TEST_F(ArmedBooster, TheBarStaysShutBetweenTwoLinesAndOpensWhenTheLessonEnds) {
  Enter("two_line_lesson", kTwoLineLevel);
  StartLevel();
  TapTheLine();
  ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, 5)) << "the board does not wait between the lines";
  TapNode("Bar/SlingshotBooster");
  Wait(1);
  ASSERT_FALSE(IsLineUp()) << "the pause between the lines is over already";
  EXPECT_FALSE(IsArmed()) << "a booster is armed between two lines";
  EXPECT_FALSE(Session()->WannaApplyBooster) << "a booster is chosen between two lines";

  ASSERT_TRUE(WaitFor([] { return IsLineUp(); }, 30)) << "the swap's line never comes";
  SwapTheLessonsChips();
  ASSERT_TRUE(WaitFor([] { return IsDialogueOver(); }, 30)) << "the lesson does not end with its swap";

  ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, 30)) << "the board does not wait after the lesson";
  TapNode("Bar/SlingshotBooster");
  EXPECT_TRUE(WaitFor([] { return IsArmed(); }, 10)) << "the bar stays shut after the lesson";
}

// A board that waits for the player looks at the bar only when something may have changed, and a dialogue's wish to
// hold the boosters is such a change: the bar follows it in the next frame, both ways, while the board still waits.
TEST_F(ArmedBooster, AWaitingBoardShutsAndOpensTheBarAsTheDialogueWishes) {
  Enter("swap_lesson", kLevel);
  StartLevel();
  ASSERT_FALSE(IsLineUp()) << "the pause before the line is over already";
  const UiButton& slingshot = Scenes().FindNode("/UI/Hud/Gameplay/Boosters/Bar/SlingshotBooster")->Require<UiButton>();
  Tick();
  ASSERT_TRUE(slingshot.interactable) << "the bar is free before the first line";

  *Dialogue::IsBlockingBoosters = true;
  Tick();
  EXPECT_FALSE(slingshot.interactable);
  *Dialogue::IsBlockingBoosters = false;
  Tick();
  EXPECT_TRUE(slingshot.interactable);
  EXPECT_TRUE(Session()->Rule().WaitsForPlayer());
}

}  // namespace
}  // namespace ember
