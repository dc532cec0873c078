/*
 * Leaves a level in the middle of its lesson and checks that the state the lesson set on Dialogue,
 * Slot and ActionDialog does not reach the next level. The fixture serves a catalogue of two
 * levels, so the same way in from the town opens "talk" first and "plain" once the level number is
 * set to 2. Between the two, the scene is unloaded without a tap on the bubble.
 */
#include <gtest/gtest.h>

#include "app/loading/loading.h"
#include "app/loading/scene_names.h"
#include "ecs/contexts/shared_context.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/tutorial/actions/action_dialog.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "puzzle/ui/tutorial/dialogue_helper.h"
#include "support/game/refilled_level.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

/// A level whose dialogue opens one cell, shows a finger over a cell the board lacks, asks for a chip that no
/// template makes, and then keeps its bubble up, holding the dimming for a next step that never comes.
constexpr const char* kLevel = R"({"$type": "LevelObject", "LevelInfo": {
  "Name": "talk",
  "type": "puzzle/rules/MatchThreeSwapRule",
  "bonus": "puzzle/rules/BombsBonus",
  "movesCount": 20,
  "colorsToGenerate": ["Red", "Green", "Blue"],
  "LevelProbabilityInfo": {"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [0.33, 0.33, 0.33, 0, 0, 0, 0]}]},
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 500}]}],
  "extensions": [{"prefab": "puzzle/tutorial/Dialogue", "parameters": [{"name": "actions", "Text":
    "<dialogue><ActionLimitInteraction slots=\"(0, 0)\"/><ActionHelper slots=\"(3, 3);(20, 20);(3, 4)\"/><ActionAddBomb prefabName=\"NoSuchChip\" slots=\"(1, 1)\"/><ActionDialog text_token=\"level1_swap\" disactive_black_per_hide=\"0\"/></dialogue>"}]}],
  "board": ["ggggggg", "ccccccc", "ccccccc", "ccccccc", "ccccccc", "ccccccc", "ccccccc"],
  "legend": {
    "c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
          {"name": "SlotGenerator", "type": "Modifier"}]}}})";

const std::string kPlainLevel = RefilledLevel("plain", 20);

// The names here must match the files added by the fixture: number 2 leads to "plain", and so to
// Level_Assets/plain.json.
constexpr const char* kCatalogue = R"({"$type": "LevelsAssetDecompose", "Levels": [
  {"Number": 1, "Name": "talk"}, {"Number": 2, "Name": "plain"}]})";

class DialogueCutOff : public TownTest {
 public:
  // The catalogue and both levels are in place before the town is entered.
  DialogueCutOff() {
    AddResource("config/LevelsAssetDecompose.json", kCatalogue);
    AddResource("Level_Assets/talk.json", kLevel);
    AddResource("Level_Assets/plain.json", kPlainLevel);
    EnterTown();
  }

  static RunTimeData* Hub() { return RunTimeData::SharedInstance(); }

  // Expects the town to be on screen. Which level opens depends on the current level number, so
  // that must be set before this is called.
  void StartLevel() {
    Wait(1);
    TapNode("PlayLevel");
    TapNode("Match3LevelInfoPopup/Frame/Body/Play");
    AwaitArrival();
  }
};

TEST_F(DialogueCutOff, ALevelLeftWithItsBubbleUpLeavesTheNextLevelTouchable) {
  StartLevel();
  // The bubble belongs to the last action of the lesson, so once its text is found the three
  // actions before it have left the marks checked below.
  AwaitNode("DialogueFront/Bubble/Box/Text");
  EXPECT_TRUE(*Dialogue::InteractiveGUI);
  // An ASSERT, because the next line dereferences the optional and an empty one must not get that
  // far.
  ASSERT_TRUE(Slot::interactive->has_value());
  EXPECT_EQ(**Slot::interactive, std::vector<Vec2i>{Vec2i(0, 0)});
  EXPECT_TRUE(*Slot::LockSlotManipulations);
  EXPECT_FALSE(*ActionDialog::_lastDisabledBlack) << "the step keeps the dimming for the next";

  const DialogueHelper* finger = Hub()->RuntimeContentManager->Find<DialogueHelper>();
  ASSERT_NE(finger, nullptr);
  EXPECT_EQ(finger->slots, (std::vector<Vec2i>{{3, 3}, {3, 4}})) << "the cell that the board lacks is left out";
  EXPECT_FALSE(Scenes().FindNode("NoSuchChip")) << "an unknown chip is only warned about";

  // Nothing has closed the bubble, so what is found reset below was reset by leaving the scene.
  contexts().shared.loading().value->Unload(SceneNames::Match3);
  AwaitArrival();
  EXPECT_FALSE(*Dialogue::InteractiveGUI);
  EXPECT_FALSE(Slot::interactive->has_value());
  EXPECT_FALSE(*Slot::LockSlotManipulations);
  EXPECT_FALSE(*Dialogue::IsBlockingBoosters);
  EXPECT_TRUE(*ActionDialog::_lastDisabledBlack);

  Contexts::SetMatch3Level(2);
  StartLevel();
  // Hub and Current are tested for null on each try, since the wait may begin before the new level
  // has set them.
  ASSERT_TRUE(WaitFor([] { return Hub() && Hub()->Current() && Hub()->Current()->Rule().IsInit; }, 30));
  for (const auto& [cell, slot] : Hub()->SlotManager->All) {
    if (!slot) continue;
    EXPECT_TRUE(Slot::IsInteractive(*slot)) << "cell " << cell.x << ", " << cell.y;
  }
}

}  // namespace
}  // namespace ember
