// A level that cannot be played, started from the town as a player starts one.
#include "app/loading/scene_names.h"
#include "engine/scene/game_time.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

using testing::Contains;
using testing::HasSubstr;

// The catalogue's single entry names a level that has no file. The catalogue and the log listener
// are in place before the town is entered, so the town starts with this catalogue and its messages
// are captured from the beginning.
class UnplayableLevel : public TownTest {
 public:
  UnplayableLevel() {
    AddResource("config/LevelsAssetDecompose.json",
                R"({"$type": "LevelsAssetDecompose", "Levels": [{"Number": 1, "Name": "missing"}]})");
    EngineLog::Written().Add(&_owner, [this](const LogLine& line) { logged.push_back(line.text); });
    EnterTown();
  }

  std::vector<std::string> logged;

 private:
  Object _owner;
};

TEST_F(UnplayableLevel, TakesThePlayerBackToTheTownAndSaysWhy) {
  TapNode("PlayLevel");
  TapNode("Match3LevelInfoPopup/Frame/Body/Play");
  constexpr int kTicks = 20 * kTicksPerSecond;
  bool left = false;
  for (int tick = 0; tick < kTicks && !left; ++tick) {
    Tick();
    // The puzzle scene is also absent before it has opened, so the scene alone would end the wait
    // at once; the log line shows that the attempt was made and given up.
    left = !Scenes().Find(SceneNames::Match3) && std::ranges::any_of(logged, [](const std::string& line) {
      return line.find("back to the town") != line.npos;
    });
  }
  EXPECT_TRUE(left) << "the puzzle stays";
  AwaitArrival();
  EXPECT_FALSE(contexts().IsLoading());
  EXPECT_THAT(logged, Contains(HasSubstr("\"missing\", which cannot be loaded")));
}

}  // namespace
}  // namespace ember
