#include "ecs/contexts/player_data_context.h"
#include "ecs/player_data_components.h"
#include "persistence/records/match3_result.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/level/levels_asset_decompose.h"
#include "puzzle/board/session/m3_controller.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

/// A rule that only stands for the level in the result's handlers.
class StandInRule final : public LevelRule {
 public:
  void Control(bool, bool, bool, Vec2, bool) override {}
  bool IsThereAnyMoves() override { return true; }
};

class LevelResult : public TownTest {
 public:
  LevelResult() { EnterTown(); }

  static PlayerDataContext& Player() { return contexts().playerData; }
  static int Lives() { return Player().lives().value.Data(); }
  static int Coins() { return Player().coins().value.Data(); }
  // A player without the stars component counts as having none, so a test can take its starting
  // number before the first win.
  static int Stars() { return Player().hasStars() ? Player().stars().value : 0; }
  static int LastLevelFailed() { return Player().GetIntValue("last_level_failed"); }

  static M3Controller& Bridge() { return *M3Controller::Instance(); }
  static LevelRule& Rule() {
    static Ref<StandInRule> rule;
    // The reference is kept between calls and tests, so a rule is made only when it is found
    // empty.
    if (!rule) rule = &Node::Create("Rule").Add<StandInRule>();
    return *rule;
  }

  /// A level played from its start to its end, as the session reports it.
  void Play(int level, bool isWon) {
    Contexts::SetMatch3Level(level);
    // The life goes before the result is known, as a win gives it back: from five lives, 5, 4, 5
    // for a win and 5, 4 for a loss.
    M3Controller::TakeLevelLife();
    if (isWon) {
      Bridge().LevelWinHandler(Rule());
    } else {
      Bridge().LevelFailedHandler(Rule());
    }
    Wait(0.1);
  }

  void RestartGame() {
    Restart();
    EnterTown();
  }
};

TEST_F(LevelResult, TheTownKeepsABridgeToThePuzzle) { EXPECT_NE(M3Controller::Instance(), nullptr); }

TEST_F(LevelResult, TheTownOffersTheRecordOfThePlayersLevelAndTheLastOnePastTheEnd) {
  struct Case {
    int level;
    const char* name;
  };
  // Kept in a local because the last case holds a bare pointer into its text.
  const std::string last = LevelsAssetDecompose::BuiltIn().Levels.back().Name;
  for (const auto& [level, name] : {Case{1, "level_1"}, Case{10, "level_10"}, Case{1000, last.c_str()}}) {
    Contexts::SetMatch3Level(level);
    const std::shared_ptr<const LevelDesign> design = M3Controller::GetCurrentDesign();
    ASSERT_NE(design, nullptr) << level;
    EXPECT_EQ(design->Name, name);
  }
}

TEST_F(LevelResult, ABridgeWithoutItsCatalogueOffersNothing) {
  Bridge().Levels = {};
  EXPECT_EQ(M3Controller::GetCurrentDesign(), nullptr);
  // Nothing is asserted after this call: the test is that the popup request and the half second
  // after it pass without a design.
  M3Controller::ShowPopup();
  Wait(0.5);
}

TEST_F(LevelResult, TheFirstLevelCostsNoLife) {
  Contexts::SetMatch3Level(1);
  M3Controller::TakeLevelLife();
  EXPECT_EQ(Lives(), 5);
  EXPECT_EQ(LastLevelFailed(), 0);
}

TEST_F(LevelResult, ALifeTakenAtTheStartStaysTakenWhenTheGameIsKilled) {
  Contexts::SetMatch3Level(2);
  // No result handler follows, as when the game dies in mid-level. The lost life and the failure
  // mark must therefore be saved at the start already.
  M3Controller::TakeLevelLife();
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(LastLevelFailed(), 1);
  Wait(0.1);

  RestartGame();
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(LastLevelFailed(), 1);
  EXPECT_EQ(Contexts::Match3Level(), 2);
}

TEST_F(LevelResult, NoLivesLeftStaysAtNone) {
  Player().ReplaceLives(SafeInt(0));
  Contexts::SetMatch3Level(3);
  M3Controller::TakeLevelLife();
  EXPECT_EQ(Lives(), 0);
}

TEST_F(LevelResult, EndlessLivesKeepTheLifeButMarkTheLevel) {
  // The end time lies half an hour ahead, so the endless lives are still running when the level
  // starts.
  Player().ReplaceInfiniteLivesCooldown(TimeSpan::FromMinutes(30), DateTime::UtcNow() + TimeSpan::FromMinutes(30));
  Contexts::SetMatch3Level(3);
  M3Controller::TakeLevelLife();
  EXPECT_EQ(Lives(), 5);
  EXPECT_EQ(LastLevelFailed(), 1);
}

TEST_F(LevelResult, AWinGivesTheNextLevelAStarAndTheLifeBackAfterARestartToo) {
  const int stars = Stars();
  Play(2, true);
  EXPECT_EQ(Contexts::Match3Level(), 3);
  EXPECT_EQ(Lives(), 5);
  EXPECT_EQ(Stars(), stars + 1);
  // The start of the level set this mark to 1, and the win has to clear it.
  EXPECT_EQ(LastLevelFailed(), 0);
  EXPECT_EQ(Player().matchThreeCompleted().value->Result, Match3ResultTypes::Win);

  RestartGame();
  EXPECT_EQ(Contexts::Match3Level(), 3);
  EXPECT_EQ(Lives(), 5);
  EXPECT_EQ(Stars(), stars + 1);
  EXPECT_EQ(LastLevelFailed(), 0);
}

TEST_F(LevelResult, AWinCapsTheLivesAtFive) {
  // Starting above the cap shows that a win brings the count down to five, not just that it stops
  // adding there.
  Player().ReplaceLives(SafeInt(7));
  Play(4, true);
  EXPECT_EQ(Lives(), 5);
}

TEST_F(LevelResult, ThreeLevelsInOneRunEachPayOnce) {
  const int stars = Stars();
  // Each round sets its own level, so the last win, on level 4, leaves the player on 5.
  for (int level = 2; level <= 4; ++level) Play(level, true);
  EXPECT_EQ(Contexts::Match3Level(), 5);
  EXPECT_EQ(Stars(), stars + 3);
  EXPECT_EQ(Lives(), 5);
}

TEST_F(LevelResult, ALossCountsTheFailureAndKeepsTheLevel) {
  Play(5, false);
  EXPECT_EQ(Contexts::Match3Level(), 5);
  EXPECT_EQ(Lives(), 4);
  // The mark made at the start and the loss itself must count as one failure, not two.
  EXPECT_EQ(Player().levelFailed().value, 1);
  EXPECT_EQ(LastLevelFailed(), 1);
  EXPECT_EQ(Player().matchThreeCompleted().value->Result, Match3ResultTypes::NoScoreLose);
}

}  // namespace
}  // namespace ember
