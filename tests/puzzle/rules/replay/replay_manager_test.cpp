/*
 * Runs a ReplayManager alone in a one-node scene and feeds it through the global random generator
 * and the swap event, without a board. The "replay" preference decides between recording and
 * playback, so tests set it before they load the manager. The last test needs no manager: it
 * checks which boosters go into a save while others are lent.
 */
#include "puzzle/rules/replay/replay_manager.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/data/record.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/boosters/saved_boosters.h"
#include "persistence/records/resource_data.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/project.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/rules/replay/replay_types.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::HasSubstr;

class Replays : public EngineTest {
 public:
  // The scene text names ReplayManager as a string, so its type must be registered before a scene
  // is loaded.
  Replays() { RegisterReplayTypes(Service<TypeRegistry>()); }

  ReplayManager& LoadManager() {
    LoadSceneText(R"({"nodes": [{"name": "Replays", "behaviours": {"ReplayManager": {}}}]})");
    Tick();
    return *Scenes().FindNode("Replays")->Get<ReplayManager>();
  }
  std::string LastFile() { return platform.files.Read(ReplayData::ReplaysPath() + "/last").value_or(""); }
};

TEST_F(Replays, RecordEveryDrawAndEverySwapOfASession) {
  ReplayManager& replays = LoadManager();
  M3Random::Init(42);
  replays.StartRecord(42);
  EXPECT_THAT(LastFile(), HasSubstr(R"("Seed":42)"));
  // A range from 5 to 5 leaves one possible result, so the recorded draw is known whatever the
  // seed.
  M3Random::Next(5, 5);
  // Top adds one to Y, so the swap from (3,4) is recorded with the target (3,5).
  Project::OnSwap->Raise(Vec2i{3, 4}, Side::Top);
  EXPECT_THAT(replays.GetCurrentRecord(), HasSubstr(R"({"_actions":[{"_from":{"X":3,"Y":4},"_to":{"X":3,"Y":5},)"));
  EXPECT_THAT(replays.GetCurrentRecord(), HasSubstr(R"("_timings":[0.0],"_randoms":[5.0])"));
  EXPECT_FALSE(replays.IsReplaying());
}

TEST_F(Replays, CompareTheDrawsOfAPlaybackAndHandOverAtTheFirstThatDiffers) {
  M3Random::Init(9);
  // Draws from seed 9 beforehand to learn which values the playback will meet.
  const double first = M3Random::NextDouble();
  const double second = M3Random::NextDouble();
  ReplayData recorded(9, "Level_2");
  recorded.RecordRandomValue(first);
  // Off by 0.1, far beyond the tolerance for draws, so the playback must fail at its second draw
  // and not at its first.
  recorded.RecordRandomValue(second + 0.1);
  recorded.Save();

  Prefs().SetString("replay", "last");
  ReplayManager& replays = LoadManager();
  // The preference is used up by loading, so the next scene is an ordinary one.
  EXPECT_FALSE(Prefs().HasKey("replay"));
  ASSERT_TRUE(replays.IsReplaying());
  EXPECT_EQ(replays.ReplaySeed(), 9);
  EXPECT_EQ(replays.LevelName(), "Level_2");

  // Starting again from the recorded seed makes the generator repeat the first value exactly.
  M3Random::Init(replays.ReplaySeed());
  M3Random::NextDouble();
  EXPECT_TRUE(replays.IsReplaying());
  M3Random::NextDouble();
  EXPECT_FALSE(replays.IsReplaying());
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 3U);
  EXPECT_EQ(errors[0], "INVALID REPLAY!");
  // The last of the three errors contains the recording itself.
  EXPECT_THAT(errors[2], HasSubstr(R"("LevelName":"Level_2")"));
}

TEST_F(Replays, ThatAreMissingLeaveAnOrdinarySession) {
  Prefs().SetString("replay", "nothing");
  EXPECT_FALSE(LoadManager().IsReplaying());
  EXPECT_FALSE(Prefs().HasKey("replay"));
}

TEST_F(Replays, NeverLetTheLentBoostersBeSaved) {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  auto own = std::make_shared<BoosterData>();
  own->GetInfo(BoosterData::GLOVE_BOOSTER, 3, false);
  // The clone can be changed without touching the original: own keeps 3 locked gloves, lent has 99
  // unlocked ones.
  auto lent = own->Clone();
  lent->GetInfo(BoosterData::GLOVE_BOOSTER)->Amount = 99;
  lent->GetInfo(BoosterData::GLOVE_BOOSTER)->IsUnlocked = true;
  player.ReplaceBoosterData(lent);
  *BoosterData::KeptForSaves = own;
  // While KeptForSaves is set, both the amount and the unlocking are saved from it, not from the
  // player's current boosters.
  EXPECT_EQ(player.CreateResourceData().GloveBooster, 3);
  EXPECT_FALSE(player.CreateBoosterTutorData().GloveBoosterUnlocked);
  *BoosterData::KeptForSaves = nullptr;
  // Once it is cleared, the player's current boosters are saved again.
  EXPECT_EQ(player.CreateResourceData().GloveBooster, 99);
  EXPECT_TRUE(player.CreateBoosterTutorData().GloveBoosterUnlocked);
}

}  // namespace
}  // namespace ember
