/*
 * Checks how the bubble breaks its text into lines, and where a lesson's bubble comes to stand on
 * three screens. The first test calls SplitText on a bare node. The other loads a nine-column
 * level, waits for the line to show at full size, and compares screen rectangles with the screen's
 * edges, the pause button, the boosters, the board and the goals.
 */
#include "puzzle/ui/tutorial/speech_bubble_match3.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/ortho_camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/canvas.h"
#include "puzzle/board/slots/slot.h"
#include "support/game/game_test.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

class PuzzleBubble : public GameTest {};

TEST_F(PuzzleBubble, WrapsByWordsAndLettersWithTheTrailingSpaceOfEachLine) {
  const SpeechBubbleMatch3& bubble = Node::Create("Bubble").Add<SpeechBubbleMatch3>();
  // Spaces at the ends are dropped, then each word is followed by one space, so each line ends in
  // one. A word of 25 letters stays whole, a tab does not part words, and an empty text stays
  // empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Match three chips to clear the cell", "Match three chips \nto clear the \ncell "},
      {"  abcdefghijklmnopqrstuvwxy  ", "abcdefghijklmnopqrstuvwxy "},
      {"a abcdefghijklmnopqrstu b", "a abcdefghijklmnopqrstu \nb "},
      {"", ""},
      // Letters are counted, not bytes: three short words of Cyrillic share one line as they would in Latin.
      {"Это молот! Нажми", "Это молот! Нажми "},
      {"tab\there", "tab\there "},
  };
  for (const auto& [text, wrapped] : cases) EXPECT_EQ(bubble.SplitText(text), wrapped) << text;
}

/// Nine cells wide, the widest board there is, with a lesson whose line stands in the upper corner.
std::string WideLesson() {
  return SmallBoardLevel(
      {"YBGBYBGBY", "bgyrbgyrb", "rgyggbrgy", "gybyrygbr"}, {},
      {.extensions = R"([{"prefab": "puzzle/tutorial/Dialogue", "parameters": [{"name": "actions", "Text":
         "<dialogue><ActionDialog text_token=\"mix_make\" focused=\"0\" align=\"1\"/></dialogue>"}]}])"});
}

class LessonLine : public SmallBoardScene, public testing::WithParamInterface<Vec2i> {};

// The height stays at 1080 while the shape goes from 4:3 over 16:9 to 21:9.
INSTANTIATE_TEST_SUITE_P(Screens, LessonLine, testing::Values(Vec2i{1440, 1080}, Vec2i{1920, 1080}, Vec2i{2520, 1080}));

TEST_P(LessonLine, StandsWhollyOnTheScreenBesideABoardThatFitsBetweenTheDisplaysColumns) {
  platform.display.size = GetParam();
  Start(WideLesson());
  const Node* box = Scenes().FindNode("DialogueFront/Bubble/Box");
  // Full scale is awaited because a box that is still growing would give too small a rectangle.
  ASSERT_TRUE(WaitFor([&] { return box && box->IsActive() && box->LocalScale().x == 1; }, 10)) << "no line showed";
  const Rect line = ScreenRectOf(*box);
  const Vec2 screen(GetParam());
  EXPECT_TRUE(line.min.x >= 0 && line.min.y >= 0 && line.max.x <= screen.x && line.max.y <= screen.y) << "clipped";

  const Rect pause = ScreenRectOf(*Scenes().FindNode("Gameplay/Pause"));
  // The button may be wholly hidden or wholly free, but not partly covered. One pixel comes off
  // its far corner, so a line that ends exactly at the button's edge still counts as covering it.
  const bool coversAll = line.Contains(pause.min) && line.Contains(pause.max - Vec2(1, 1));
  EXPECT_TRUE(coversAll || !line.Overlaps(pause)) << "the pause button peeks out from under the line";
  EXPECT_FALSE(line.Overlaps(ScreenRectOf(*Scenes().FindNode("Gameplay/Boosters/Bar"))));

  // The right edge of the board, half a cell beyond the middle of its last column.
  const OrthoCamera& camera = *OrthoCamera::Main();
  // Neighbouring middles are one cell apart, so half their distance leads from a middle to the
  // cell's edge: with middles at 900 and 1000, the board ends at 1050.
  const float last = camera.WorldToScreen(Vec2(At(8, 0).GetNode().Position())).x;
  const float before = camera.WorldToScreen(Vec2(At(7, 0).GetNode().Position())).x;
  EXPECT_GT(line.min.x, last + (last - before) / 2) << "the line covers the board";
  const float first = camera.WorldToScreen(Vec2(At(0, 0).GetNode().Position())).x;
  EXPECT_GT(first - (last - before) / 2, ScreenRectOf(*Scenes().FindNode("Gameplay/Goals")).max.x)
      << "the board covers the goals";
}

}  // namespace
}  // namespace ember
