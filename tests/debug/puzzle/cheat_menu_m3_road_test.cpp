#include <gtest/gtest.h>

#include "app/loading/scene_names.h"
#include "debug/puzzle/cheat_menu_m3.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/assets/preferences.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

/// The cheat window of a level that the player opened from the town, as every level is opened.
class PuzzleCheatsFromTheTown : public TownTest {
 public:
  static SessionInfo* Session() {
    RunTimeData* hub = RunTimeData::SharedInstance();
    return hub ? hub->Current() : nullptr;
  }
  static bool IsWaitingForMove() {
    const SessionInfo* session = Session();
    return session && session->IsPlaying && session->Rule().IsInit && session->Rule().Mode == PlayingMode::Wait;
  }
  static CheatMenuM3& Cheats() { return *Scenes().Find(SceneNames::Match3)->FindFirst<CheatMenuM3>(Among::All); }

  void PlayLevel() {
    Wait(1);
    TapNode("PlayLevel");
    TapNode("Match3LevelInfoPopup/Frame/Body/Play");
    AwaitArrival();
    ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, kLevelSeconds)) << "the board never waits for a move";
  }

  static constexpr double kLevelSeconds = 60;
};

// A test level is restarted without the town: the town's scenes hold the game's configuration, and its entities the
// player's progress, which the new level and the way back need.
TEST_F(PuzzleCheatsFromTheTown, ARestartedTestLevelIsPlayedAgainAndWonBackInTheTown) {
  EnterTown();
  const int coins = contexts().playerData.coins().value.Data();
  const int quests = contexts().quests.EntityCount();
  ASSERT_GT(quests, 0);
  Prefs().SetInt("TestLevel", 1);
  PlayLevel();
  int reloads = 0;
  const Lifetime listening;
  Project::OnForceReload->Add(&listening, [&] { ++reloads; });

  Cheats().RestartLevel();
  ASSERT_TRUE(WaitFor([] { return !IsWaitingForMove(); }, kLevelSeconds));
  ASSERT_TRUE(WaitFor([] { return IsWaitingForMove(); }, kLevelSeconds)) << "the level never starts again";
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(Prefs().HasKey("TestLevel")) << "the new start plays the test level too";

  Cheats().WinCheat();
  AwaitNode("WinScreen/Frame/Body/Claim");
  Wait(1);
  TapNode("WinScreen/Frame/Body/Claim");
  ASSERT_TRUE(WaitFor([] { return !Scenes().Find(SceneNames::Match3); }, kLevelSeconds)) << "the puzzle stays";
  AwaitArrival();
  EXPECT_GT(contexts().playerData.coins().value.Data(), coins) << "the win is paid";
  EXPECT_EQ(contexts().quests.EntityCount(), quests) << "the town keeps its quests";
  EXPECT_TRUE(Scenes().FindNode("PlayLevel"));
}

}  // namespace
}  // namespace ember
