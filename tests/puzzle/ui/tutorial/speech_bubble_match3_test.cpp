#include "puzzle/ui/tutorial/speech_bubble_match3.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

class PuzzleBubble : public GameTest {};

TEST_F(PuzzleBubble, WrapsByWordsAndLettersWithTheTrailingSpaceOfEachLine) {
  const SpeechBubbleMatch3& bubble = Node::Create("Bubble").Add<SpeechBubbleMatch3>();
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

}  // namespace
}  // namespace ember
