/*
 * Plays a lesson of two lines with and without a character beside the board, and follows what each
 * line does to the bubble, to the sorting orders of the figure and the panel, and to touches. A
 * test calls Start, then takes turns with AwaitLine and TapBubble to go through the lines. The
 * helpers read the running scene through static access, so they need Start first, and those that
 * use the bubble need AwaitLine too.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/graphics/drawable.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/hit_test.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/character/cumulative_booster_character_controller.h"
#include "puzzle/boosters/character/cumulitive_buster_decorations.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "puzzle/ui/tutorial/dialogue_layer.h"
#include "puzzle/ui/tutorial/speech_bubble_match3.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

/// Five by five with no ready match, Dorrin beside it when `withCharacter`, and a lesson of two lines: the first with
/// the character's panel over the dimming, the second without.
std::string Level(bool withCharacter) {
  // The flag is spliced in as a JSON literal between two raw strings. The booster is named in both
  // cases, so hasCumulitiveBooster is the only difference between the two levels.
  return std::string(R"({"$type": "LevelObject", "LevelInfo": {
  "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": 20,
  "colorsToGenerate": ["Red", "Green", "Blue"],
  "hasCumulitiveBooster": )") +
         (withCharacter ? "true" : "false") + R"(, "CumulitiveBooster": "puzzle/boosters/characters/DorrinBooster",
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 100}]}],
  "extensions": [{"prefab": "puzzle/tutorial/Dialogue", "parameters": [{"name": "actions", "Text":
    "<dialogue><ActionDialog text_token=\"level1_swap\" character_ui_show=\"1\"/><ActionDialog text_token=\"level1_goal\"/></dialogue>"}]}],
  "board": ["rgbrg", "gbrgb", "brgbr", "rgbrg", "gbrgb"],
  "legend": {
    "r": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Green"}]}],
    "b": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}]}}})";
}

/// The panel and the figure at rest, as the display and the figures give them.
constexpr int kPanelOrder = -2;
// One higher than the panel, just as the figure's 350 is higher than the panel's 340 during the
// first line.
constexpr int kFigureOrder = -1;

class TalkStep : public GameTest {
 public:
  // The level's text is added before the scene is loaded, so the scene finds it.
  void Start(bool withCharacter) {
    AddResource("Level_Assets/level_1.json", Level(withCharacter));
    StartClock();
    InjectConfiguration();
    LoadScene("Match3");
  }

  // Dereferences without a check: there is no bubble until the first line has been said, so call
  // this only after AwaitLine has succeeded.
  static SpeechBubbleMatch3& Bubble() { return *DialogueLayer::Main()->bubble; }
  static CumulitiveBusterDecorations& Display() { return *RunTimeData::SharedInstance()->Info->CumulitiveUI; }
  static Canvas& PanelCanvas() { return Display().CharacterUI->Require<Canvas>(); }
  // Null when no character stands beside the board, which the test without a character relies on.
  static SortingGroup* Figure() {
    CumulativeBoosterCharacterController* character = Display().CharacterController.Get();
    return character ? character->GetNode().Get<SortingGroup>() : nullptr;
  }

  /// Waits until the bubble takes a tap for its line. The first line of a scene makes the bubble, after saying it.
  bool AwaitLine() {
    // The pointers are tested from the layer inwards, because polling may start before any of them
    // is set. The rule's click time is asked as well, since an active handler alone does not mean
    // that a tap counts yet.
    return WaitFor(
        [] {
          const DialogueLayer* layer = DialogueLayer::Main();
          const SpeechBubbleMatch3* bubble = layer ? layer->bubble.Get() : nullptr;
          return bubble && bubble->clickHandler && bubble->clickHandler->GetNode().IsActive() &&
                 MatchThreeSwapRule::IsClickTimeAllow();
        },
        30);
  }
  // Clicks the handler directly, without a hit test, so it says nothing about whether a finger
  // would reach the bubble; BubbleCatchesTouches looks at that.
  void TapBubble() {
    Bubble().clickHandler->Click();
    Tick();
  }
  /// Whether a finger on the middle of the line's box would be stopped by the bubble.
  static bool BubbleCatchesTouches() {
    // The hit may be null where no interface lies, or some child of the bubble, so the whole
    // subtree counts as the bubble.
    const Node* hit = InterfaceAt(ScreenRectOf(*Bubble().bubble).Center());
    return hit && hit->IsInside(Bubble().GetNode());
  }
};

TEST_F(TalkStep, TheCharacterSpeaksAboveTheDimmingAndGoesBackWhenTheLessonEnds) {
  Start(true);
  ASSERT_TRUE(AwaitLine());
  // Kept for the whole test, to compare one and the same group at each stage: 350 during both
  // lines, then back to -1.
  SortingGroup* figure = Figure();
  ASSERT_NE(figure, nullptr) << "Dorrin's figure draws as one group";
  EXPECT_EQ(figure->sortingOrder, 350);
  EXPECT_EQ(PanelCanvas().sortingOrder, 340) << "the first line shows the character's panel too";
  EXPECT_EQ(Bubble().arrowConnector.Get(), &Display().CharacterController->GetNode()) << "the bubble points at him";
  ASSERT_TRUE(Bubble().arrow);
  EXPECT_TRUE(Bubble().arrow->IsActive());
  ASSERT_TRUE(Bubble().Speaker);
  EXPECT_FALSE(Bubble().Speaker->IsActive()) << "the character speaks, not the villager";
  const Rect box = ScreenRectOf(*Bubble().bubble);
  const Canvas& screen = *Canvas::RootOf(Bubble().GetNode());
  // Only the middle of each active cell is tested, so the box may still overlap a cell's rim.
  for (const auto& [cell, slot] : RunTimeData::SharedInstance()->SlotManager->AllActive) {
    const Vec3 middle = slot->GetNode().Position();
    EXPECT_FALSE(box.Contains(screen.WorldToScreen({middle.x, middle.y})))
        << "the line covers cell " << cell.x << ", " << cell.y;
  }

  TapBubble();
  ASSERT_TRUE(AwaitLine());
  EXPECT_EQ(figure->sortingOrder, 350);
  // Only the first action has character_ui_show, so the panel is back at -2 here while the figure
  // stays up at 350.
  EXPECT_EQ(PanelCanvas().sortingOrder, kPanelOrder) << "the second line leaves the panel under the dimming";

  TapBubble();
  // The orders at rest are read only after the bubble's node has been switched off, which comes
  // after a fade.
  ASSERT_TRUE(WaitFor([] { return !Bubble().GetNode().IsActive(); }, 10));
  EXPECT_EQ(figure->sortingOrder, kFigureOrder);
  EXPECT_EQ(PanelCanvas().sortingOrder, kPanelOrder);
}

TEST_F(TalkStep, ALineThatFadesOutLetsTouchesThroughAndTheNextLineTakesThemAgain) {
  Start(false);
  ASSERT_TRUE(AwaitLine());
  EXPECT_TRUE(BubbleCatchesTouches());

  TapBubble();
  // The step closes before the bubble has faded. The bubble must still be active at the next
  // check, or the touch test after it would pass simply because there is nothing left to hit.
  ASSERT_TRUE(WaitFor([] { return !*Dialogue::InteractiveGUI; }, 1)) << "the line's step did not close";
  ASSERT_TRUE(Bubble().GetNode().IsActive()) << "the line fades for a moment";
  EXPECT_FALSE(BubbleCatchesTouches()) << "a touch after the line's step belongs to what lies behind";

  // Both lines share one bubble, so the second must take back the touches that the end of the
  // first let through.
  ASSERT_TRUE(AwaitLine());
  EXPECT_TRUE(BubbleCatchesTouches());
}

TEST_F(TalkStep, WithoutACharacterTheVillagerSpeaksAndNoOrderMoves) {
  Start(false);
  ASSERT_TRUE(AwaitLine());
  EXPECT_EQ(Figure(), nullptr);
  // The first line asks for the character's panel here too, yet without a character the panel
  // keeps its order at rest.
  EXPECT_EQ(PanelCanvas().sortingOrder, kPanelOrder);
  ASSERT_TRUE(Bubble().arrow);
  EXPECT_FALSE(Bubble().arrow->IsActive()) << "no arrow without someone to point at";
  ASSERT_TRUE(Bubble().Speaker);
  EXPECT_TRUE(Bubble().Speaker->IsActive());
}

}  // namespace
}  // namespace ember
