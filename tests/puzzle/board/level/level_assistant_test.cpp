/*
 * Checks that a level which cannot be started is refused with a reason in the log. The catalogue
 * lists levels 1 and 2 but only the first has a file, so level 3 fails at the lookup and level 2
 * at the loading, each with its own message.
 */
#include "puzzle/board/level/level_assistant.h"

#include "support/game/game_test.h"

namespace ember {
namespace {

using testing::Contains;
using testing::HasSubstr;

class LevelAssistantTest : public GameTest {
 public:
  LevelAssistantTest() {
    AddResource("config/TestLevels.json", R"({"$type": "LevelsAssetDecompose", "Levels": [
                  {"Number": 1, "Name": "first"}, {"Number": 2, "Name": "lost"}]})");
    AddResource("Level_Assets/first.json", R"({"$type": "LevelObject", "LevelInfo": {"Name": "first"}})");
    EngineLog::Written().Add(&_owner, [this](const LogLine& line) { logged.push_back(line.text); });
  }

  LevelAssistant& Assistant() {
    LevelAssistant& assistant = Node::Create("Level").Add<LevelAssistant>();
    assistant.LevelsDecompose = AssetRef<LevelsAssetDecompose>("config/TestLevels");
    return assistant;
  }

  std::vector<std::string> logged;

 private:
  // Declared after `logged` and so destroyed before it; the log listener added under this owner
  // writes into that vector.
  Object _owner;
};

TEST_F(LevelAssistantTest, ALevelWithoutEntryOrFileStartsNothingAndSaysWhy) {
  LevelAssistant& assistant = Assistant();
  EXPECT_FALSE(assistant.StartLevel(3));
  EXPECT_THAT(logged, Contains(HasSubstr("has no level 3; back to the town")));
  EXPECT_FALSE(assistant.StartLevel(2));
  EXPECT_THAT(logged, Contains(HasSubstr("\"lost\", which cannot be loaded")));
  EXPECT_EQ(assistant.Current, nullptr);
}

}  // namespace
}  // namespace ember
