#include <string>

#include <gtest/gtest.h>

#include "app/loading/scene_names.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/node.h"
#include "persistence/booster_type.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/boosters/saved_boosters.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/rules/matching/comparers.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/matching/move.h"
#include "puzzle/rules/matching/priority_queue.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

constexpr double kLevelSeconds = 600;

/// A booster's lesson as the game ships it, on a small level that a few moves win: the booster's button is lifted
/// above the dim, and then the cell (4, 3) waits for its use. `booster` is the lesson's name and `type` the number of
/// the booster whose button is lifted.
std::string LessonLevel(const std::string& booster, int type) {
  return R"({"$type": "LevelObject", "LevelInfo": {
  "Name": ")" +
         booster + R"(",
  "type": "puzzle/rules/MatchThreeSwapRule",
  "bonus": "puzzle/rules/BombsBonus",
  "movesCount": 25,
  "colorsToGenerate": ["Red", "Green", "Blue"],
  "LevelProbabilityInfo": {"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [0.33, 0.33, 0.33, 0, 0, 0, 0]}]},
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 6}]}],
  "extensions": [{"prefab": "puzzle/tutorial/Dialogue", "parameters": [{"name": "actions", "Text":
    "<dialogue><ActionDialog text_token=\")" +
         booster + R"(_intro\" indexBoosterUse=\")" + std::to_string(type) +
         R"(\" disactive_black_per_hide=\"0\" align=\"1\"/><ActionLimitInteraction slots=\"(4, 3)\"/><ActionDialog text_token=\")" +
         booster +
         R"(_use\" wait_booster_action=\"1\" align=\"1\"/><ActionLimitInteraction disable=\"1\"/></dialogue>"}]}],
  "board": ["ggggggg", "ccccccc", "ccccccc", "ccccccc", "ccccccc", "ccccccc", "ccccccc"],
  "legend": {
    "c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
          {"name": "SlotGenerator", "type": "Modifier"}]}}})";
}

/// The scene unlocks the slingshot on level 4 and the hammer on level 6.
constexpr const char* kCatalogue = R"({"$type": "LevelsAssetDecompose", "Levels": [
  {"Number": 1, "Name": "sling"}, {"Number": 2, "Name": "sling"}, {"Number": 3, "Name": "sling"},
  {"Number": 4, "Name": "sling"}, {"Number": 5, "Name": "sling"}, {"Number": 6, "Name": "zivaver"}]})";
constexpr int kUnlockLevelNumber = 4;
constexpr int kHammerLevelNumber = 6;
constexpr Vec2i kLessonCell{4, 3};

class BoosterUnlock : public TownTest {
 public:
  BoosterUnlock() {
    AddResource("config/LevelsAssetDecompose.json", kCatalogue);
    AddResource("Level_Assets/sling.json", LessonLevel("sling", static_cast<int>(BoosterType::Sling)));
    AddResource("Level_Assets/zivaver.json", LessonLevel("zivaver", static_cast<int>(BoosterType::Zivaver)));
    EnterTown();
  }

  static RunTimeData* Hub() { return RunTimeData::SharedInstance(); }
  static SessionInfo* Session() { return Hub() ? Hub()->Current() : nullptr; }
  static MatchThreeSwapRule& Rule() { return dynamic_cast<MatchThreeSwapRule&>(Session()->Rule()); }
  static std::shared_ptr<BoosterInfo> Slingshot() {
    return contexts().playerData.boosterData().value->GetInfo(BoosterData::SLINGSHOT_BOOSTER, 0, false);
  }
  static int Stock() { return Slingshot()->Amount.Data(); }
  static bool IsWaitingForMove() {
    SessionInfo* session = Session();
    return session && session->IsPlaying && session->Rule().IsInit && session->Rule().Mode == PlayingMode::Wait &&
           !Hub()->BoosterAssistant->CurrentLogic() && !session->WannaApplyBooster;
  }
  /// Where a player touches a cell of the board.
  static Vec2 ScreenPointOf(const Slot& cell) {
    const Node& node = cell.GetNode();
    for (const OrthoCamera* camera : OrthoCamera::All()) {
      if (!camera->isOffscreen && camera->Sees(node.layer)) return camera->WorldToScreen(Vec2(node.Position()));
    }
    throw std::runtime_error("no camera sees the board");
  }
  /// The dialogue kills itself once its last step is over.
  static bool IsDialogueOver() { return !Scenes().FindNode("Dialogue") && !*Dialogue::InteractiveGUI; }

  void StartLevel() {
    Wait(1);
    if (contexts().HasPopup("QuestWindow") && contexts().IsPopupOpened("QuestWindow")) {
      TapNode("QuestWindow/Frame/Close");
      Wait(0.5);
    }
    TapNode("PlayLevel");
    TapNode("Match3LevelInfoPopup/Frame/Body/Play");
    AwaitArrival();
    ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, kLevelSeconds)) << "the board never waits for a move";
  }

  /// The lesson's two answers: a press on the lifted slingshot, then a shot at the cell that it opens.
  void TakeTheLesson() {
    TapNode("DialogueFront/SlingshotBooster");
    ASSERT_TRUE(WaitFor([] { return Hub()->BoosterAssistant->CurrentLogic() != nullptr; }, 10))
        << "the press arms the slingshot";
    // The bubble's next line asks for the shot; the touch reaches the board through it.
    Wait(1);
    Tap(ScreenPointOf(*Hub()->SlotManager->GetSlot(kLessonCell)));
    // The shot's cascade may win the level at once, so only the end of the dialogue is awaited.
    ASSERT_TRUE(WaitFor([] { return IsDialogueOver(); }, 60)) << "the lesson never ends";
  }

  void PlayToTheWin() {
    const bool isOver = WaitFor(
        [] {
          if (IsWaitingForMove() && IsDialogueOver() && !Rule().IsSwapping()) {
            PriorityQueue<Move> moves(16, MoveComparer{});
            MatchThreeSwapUtils::FindMoves(moves, Rule().SlotManager(), Rule().BombMixes, Rule().Squares);
            if (moves.Count() > 0) {
              const Move& move = moves.Top();
              Rule().SwapByPlayer(Rule().SlotManager().GetSlot(move.From), SideExtension::ToSide(move.To - move.From));
            }
          }
          return !Session() || !Session()->IsPlaying;
        },
        kLevelSeconds);
    ASSERT_TRUE(isOver) << "the level never ends";
    TapNode("WinScreen/Frame/Body/Claim");
    ASSERT_TRUE(WaitFor([] { return !Scenes().Find(SceneNames::Match3); }, 30)) << "the puzzle stays";
    AwaitArrival();
  }
};

TEST_F(BoosterUnlock, TheUnlockLevelGivesItsBoostersOnceAcrossARestart) {
  Contexts::SetMatch3Level(kUnlockLevelNumber);
  ASSERT_FALSE(Slingshot()->IsUnlocked);
  ASSERT_EQ(Stock(), 0);
  StartLevel();
  AwaitNode("DialogueFront/SlingshotBooster");
  const int given = Stock();
  EXPECT_GT(given, 0) << "the lesson's free boosters";
  TakeTheLesson();
  EXPECT_EQ(Stock(), given) << "the lesson's own shot is free";
  EXPECT_TRUE(Slingshot()->IsUnlocked);
  PlayToTheWin();
  ASSERT_EQ(Contexts::Match3Level(), kUnlockLevelNumber + 1);
  const int kept = Stock();

  Restart();
  EnterTown();
  EXPECT_TRUE(Slingshot()->IsUnlocked) << "the unlock was saved";
  EXPECT_EQ(Stock(), kept);

  // The level is played again: its lesson is over for good, so the steps that teach the booster end at once.
  Contexts::SetMatch3Level(kUnlockLevelNumber);
  StartLevel();
  ASSERT_TRUE(WaitFor([] { return IsDialogueOver(); }, 30)) << "the lesson is not given again";
  EXPECT_FALSE(Scenes().FindNode("DialogueFront/SlingshotBooster")) << "the button stays in the bar";
  EXPECT_EQ(Stock(), kept) << "no second gift";
  PlayToTheWin();
  EXPECT_EQ(Stock(), kept);
}

// A quick player taps the lesson's cell while the hammer's first line is still fading: the blast goes off before the
// line that asks for it waits for it. That line cannot be answered any more, and must not keep the board, the bar
// and the pause menu shut.
TEST_F(BoosterUnlock, ABlastSetOffBeforeTheLineThatAsksForItEndsTheLesson) {
  Contexts::SetMatch3Level(kHammerLevelNumber);
  StartLevel();
  TapNode("DialogueFront/ZivaverBooster");
  ASSERT_TRUE(WaitFor([] { return Hub()->BoosterAssistant->CurrentLogic() != nullptr; }, 10)) << "the press arms it";
  ASSERT_FALSE(*Dialogue::InteractiveGUI) << "the line that asks for the blast is up already";
  Tap(ScreenPointOf(*Hub()->SlotManager->GetSlot(kLessonCell)));
  ASSERT_TRUE(WaitFor([] { return !Hub()->BoosterAssistant->CurrentLogic(); }, 10)) << "the blast never went off";

  EXPECT_TRUE(WaitFor([] { return IsDialogueOver(); }, 10)) << "the lesson waits for a blast that is over";
  EXPECT_FALSE(*Dialogue::IsBlockingBoosters) << "the bar and the pause menu stay shut";
  EXPECT_TRUE(contexts().playerData.boosterData().value->GetInfo(BoosterData::ZIVAVER_BOOSTER, 0, false)->IsUnlocked);
  PlayToTheWin();
}

}  // namespace
}  // namespace ember
