#include "playtest/puzzle/puzzle_view.h"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/scene/node.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/hit_test.h"
#include "engine/widgets/ui_image.h"
#include "platform/host/temporary_folder.h"
#include "playtest/playthrough.h"
#include "playtest/puzzle/board_setup.h"
#include "playtest/puzzle/level_bot.h"
#include "playtest/screen.h"
#include "playtest/script/script.h"
#include "playtest/script/steps.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/ui/tutorial/dialogue.h"

namespace ember::playtest {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// Five by five without a ready match. The lesson opens (2, 1) and (2, 2) and waits, with its line up, for their swap,
/// which lines up three red chips in the middle row.
constexpr const char* kLessonLevel = R"({"$type": "LevelObject", "LevelInfo": {
  "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": 20,
  "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"],
  "LevelProbabilityInfo": {"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [0.25, 0.25, 0.25, 0.25, 0, 0, 0]}]},
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 100}]}],
  "extensions": [{"prefab": "puzzle/tutorial/Dialogue", "parameters": [{"name": "actions", "Text":
    "<dialogue><ActionLimitInteraction slots=\"(2, 1);(2, 2)\"/><ActionHelper slots=\"(2, 1);(2, 2)\"/><ActionDialog text_token=\"riddle_swap\" wait_swap=\"1\" focused=\"0\"/><ActionHelper/><ActionLimitInteraction disable=\"1\"/></dialogue>"}]}],
  "board": ["gbyrg", "ybgby", "rrbyg", "gyrgb", "bgyry"],
  "legend": {
    "r": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Green"}]}],
    "b": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}],
    "y": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Yellow"}]}]}}})";

/// Five by five with no lesson and no cell in the middle; the top row brings in new chips.
constexpr const char* kHoledLevel = R"({"$type": "LevelObject", "LevelInfo": {
  "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": 20,
  "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"],
  "LevelProbabilityInfo": {"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [0.25, 0.25, 0.25, 0.25, 0, 0, 0]}]},
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 100}]}],
  "board": ["sssss", "ybgby", "rr.yg", "gyrgb", "bgyry"],
  "legend": {
    "s": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
          {"name": "SlotGenerator", "type": "Modifier"}],
    "r": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Green"}]}],
    "b": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}],
    "y": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Yellow"}]}]}}})";

constexpr Vec2i kLessonFrom{2, 1};
constexpr Vec2i kLessonTo{2, 2};
constexpr double kPatience = 30;
constexpr Vec2 kCoverSize{120, 120};

/// A folder of resources in which level 1 is `level`, the lesson above unless another is given.
std::string LessonFolder(const TemporaryFolder& temporary, std::string_view level = kLessonLevel) {
  const std::filesystem::path levels = std::filesystem::path(temporary.Path()) / "Level_Assets";
  std::filesystem::create_directories(levels);
  std::ofstream(levels / "level_1.json") << level;
  return temporary.Path();
}

/// The lesson above, whose line after the swap waits for a tap on its bubble before the board takes a move again.
std::string LessonWithALineToTap() {
  std::string level = kLessonLevel;
  const std::string end = "<ActionLimitInteraction disable=\\\"1\\\"/>";
  level.replace(level.find(end), end.size(), end + "<ActionFalling/><ActionDialog text_token=\\\"riddle_swap\\\"/>");
  return level;
}

class CellsOnScreen : public testing::Test {
 protected:
  /// A plain image of the interface that catches fingers, over the cell's middle, as a bubble's tail running across
  /// the cell would be.
  static Node& CoverCell(Vec2i cell) {
    Node& front = Node::Create("Front");
    front.Add<Canvas>();
    Node& cover = Node::Create("Cover", &front);
    cover.Add<UiImage>();
    cover.SetSize(kCoverSize);
    cover.SetPosition(Vec3(ScreenCenter(CellNode(cell)), 0));
    return front;
  }

  static int MovesMade() { return RunningSession() ? RunningSession()->MovesMade : -1; }

  /// Drags from one cell to the other where a finger would touch them, and says whether the board took the move.
  bool DragTaken(Vec2 from, Vec2 to) {
    const int before = MovesMade();
    game.Drag(from, to);
    return game.WaitFor([&] { return MovesMade() != before; }, 2);
  }

  bool AwaitMove() {
    return game.WaitFor([] { return CurrentLevelState() == LevelState::WaitingForMove; }, kPatience);
  }

  TemporaryFolder resources;
  Playthrough game{{.extraResourceFolders = {LessonFolder(resources)}, .leavesStoryOut = true}};
  LevelBot bot{game};
};

TEST_F(CellsOnScreen, TakeATouchOverTheInterfaceWhereTheBoardDoes) {
  bot.EnterTown();
  bot.StartLevel(1, 0);
  ASSERT_TRUE(game.WaitFor([] { return *Dialogue::InteractiveGUI && !ReadDialogue().fingerPath.empty(); }, kPatience))
      << "the lesson's line never came up";
  ASSERT_TRUE(AwaitMove());

  // While the line is up the board takes the touch that lands on the image, and so does the bot.
  Node& overLesson = CoverCell(kLessonFrom);
  game.Tick();
  ASSERT_EQ(InterfaceAt(ScreenCenter(CellNode(kLessonFrom))), &overLesson.At("Cover"));
  Vec2 from;
  ASSERT_NO_THROW(from = CellOnScreen(kLessonFrom));
  EXPECT_TRUE(DragTaken(from, CellOnScreen(kLessonTo))) << "the board refused the lesson's swap";
  overLesson.Destroy();

  // Once the lesson is over the interface holds its touches again: the bot keeps off the covered cell, which the board
  // would not take, and makes the same move once the cell is clear.
  ASSERT_TRUE(game.WaitFor([] { return !*Dialogue::InteractiveGUI && ReadDialogue().fingerPath.empty(); }, kPatience));
  ASSERT_TRUE(AwaitMove());
  const std::optional<ChosenSwap> move = GameMove();
  ASSERT_TRUE(move);
  Node& overMove = CoverCell(move->from);
  game.Tick();
  ASSERT_EQ(InterfaceAt(ScreenCenter(CellNode(move->from))), &overMove.At("Cover"));
  const Vec2 start = ScreenCenter(CellNode(move->from));
  const Vec2 end = CellOnScreen(move->to);
  EXPECT_THAT([&] { (void)CellOnScreen(move->from); },
              ThrowsMessage<std::runtime_error>(HasSubstr("is covered by /Front/Cover")));
  EXPECT_FALSE(DragTaken(start, end)) << "the interface let a touch through to the board";
  overMove.Destroy();
  game.Tick();
  ASSERT_TRUE(AwaitMove());
  EXPECT_TRUE(DragTaken(CellOnScreen(move->from), end));
}

TEST(ScriptedLesson, PlaysItsMovesThroughTheTapsThatTheLessonWaitsFor) {
  TemporaryFolder resources;
  Playthrough game{{.extraResourceFolders = {LessonFolder(resources, LessonWithALineToTap())}, .leavesStoryOut = true}};
  LevelBot bot{game};
  bot.EnterTown();
  bot.StartLevel(1, 0);
  for (const ScriptLine& line : ParseScript("play-level 2", "lesson.txt").lines) {
    ASSERT_NO_THROW(line.step->run(game, line.arguments));
  }
  ASSERT_TRUE(game.WaitFor([] { return CurrentLevelState() != LevelState::Busy; }, kPatience));
  ASSERT_TRUE(RunningSession());
  EXPECT_EQ(RunningSession()->MovesMade, 2);
}

TEST(ScriptedBoard, PutsContentsIntoCellsInPlayOnly) {
  TemporaryFolder resources;
  Playthrough game{{.extraResourceFolders = {LessonFolder(resources, kHoledLevel)}, .leavesStoryOut = true}};
  LevelBot bot{game};
  bot.EnterTown();
  bot.StartLevel(1, 0);
  ASSERT_TRUE(game.WaitFor([] { return CurrentLevelState() == LevelState::WaitingForMove; }, kPatience));
  const auto play = [&](std::string_view text) {
    for (const ScriptLine& line : ParseScript(text, "board.txt").lines) line.step->run(game, line.arguments);
  };
  EXPECT_THAT(
      [] {
        PutOnBoard("RiddleBomb", {2, 2});
      },
      ThrowsMessage<std::runtime_error>(HasSubstr("not a cell in play")));
  EXPECT_THAT([&] { play("put Nothing Slot_1x1"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("no content \"Nothing\"")));
  EXPECT_THAT([&] { play("put RiddleBomb Gameplay/Moves"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("not a cell")));

  // Two riddle bombs put side by side and swapped clear the whole board, as the bench counts on.
  play("put RiddleBomb Slot_1x1\nput RiddleBomb Slot_1x2");
  EXPECT_TRUE(ReadBoard().At({1, 1}).isColorBomb && ReadBoard().At({1, 2}).isColorBomb);
  play("drag Slot_1x1 Slot_1x2");
  ASSERT_TRUE(game.WaitFor([] { return RunningSession() && RunningSession()->MovesMade == 1; }, kPatience));
  ASSERT_TRUE(game.WaitFor([] { return CurrentLevelState() == LevelState::WaitingForMove; }, kPatience))
      << DescribeWhatKeepsTheLevelBusy();
  EXPECT_FALSE(ReadBoard().At({1, 1}).isColorBomb || ReadBoard().At({1, 2}).isColorBomb);
}

}  // namespace
}  // namespace ember::playtest
