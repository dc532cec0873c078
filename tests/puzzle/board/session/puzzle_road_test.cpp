#include "app/loading/loading.h"
#include "app/loading/scene_names.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "persistence/boosters/match3_sync_helper.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/rules/matching/comparers.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/matching/move.h"
#include "puzzle/rules/matching/priority_queue.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "support/game/refilled_level.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

/// A level is long over by then.
constexpr double kLevelSeconds = 600;

/// A small level: a few red chips to collect on a board of three colours that generators refill from the top.
constexpr const char* kLevel = R"({"$type": "LevelObject", "LevelInfo": {
  "Name": "road",
  "type": "puzzle/rules/MatchThreeSwapRule",
  "bonus": "puzzle/rules/BombsBonus",
  "movesCount": 25,
  "firstStarScore": 10, "secondStarScore": 40, "thirdStarScore": 80,
  "colorsToGenerate": ["Red", "Green", "Blue"],
  "LevelProbabilityInfo": {"Probabilities": [{"ChipName": "SimpleChip", "Probabilities": [0.33, 0.33, 0.33, 0, 0, 0, 0]}]},
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 6}]}],
  "board": ["ggggggg", "ccccccc", "ccccccc", "ccccccc", "ccccccc", "ccccccc", "ccccccc"],
  "legend": {
    "c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]}],
    "g": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Unknown"}]},
          {"name": "SlotGenerator", "type": "Modifier"}]}}})";

/// A goal met from the start and a board of bombs that nothing refills: the bonus sets them off and then finds no chip
/// to turn into a bomb, with moves still left.
constexpr const char* kBarrenLevel = R"({"$type": "LevelObject", "LevelInfo": {
  "Name": "barren",
  "type": "puzzle/rules/MatchThreeSwapRule",
  "bonus": "puzzle/rules/BombsBonus",
  "movesCount": 25,
  "colorsToGenerate": ["Red", "Green", "Blue"],
  "goals": [{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 0}]}],
  "fieldSize": [3, 1],
  "slots": [
    {"Position": [0, 0], "Content": [{"name": "SimpleBomb", "parameters": [{"name": "color", "ItemColor": "Red"}]}]},
    {"Position": [1, 0], "Content": [{"name": "SimpleBomb", "parameters": [{"name": "color", "ItemColor": "Green"}]}]},
    {"Position": [2, 0], "Content": [{"name": "SimpleBomb", "parameters": [{"name": "color", "ItemColor": "Blue"}]}]}]}})";

/// Two moves for a goal that no two moves can meet.
const std::string kShortLevel = RefilledLevel("short", 2);

constexpr const char* kCatalogue = R"({"$type": "LevelsAssetDecompose", "Levels": [
  {"Number": 1, "Name": "road"}, {"Number": 2, "Name": "road"}, {"Number": 3, "Name": "road"},
  {"Number": 4, "Name": "road"}, {"Number": 5, "Name": "barren"}, {"Number": 6, "Name": "short"}]})";

/// The road that a player takes: from the town's play button through the pre-level popup into a level, and back.
class PuzzleRoad : public TownTest {
 public:
  PuzzleRoad() {
    AddResource("config/LevelsAssetDecompose.json", kCatalogue);
    AddResource("Level_Assets/road.json", kLevel);
    AddResource("Level_Assets/barren.json", kBarrenLevel);
    AddResource("Level_Assets/short.json", kShortLevel);
    EnterTown();
  }

  /// Ticks until `condition` holds, for at most `seconds` of game time.
  bool RunUntil(const std::function<bool()>& condition, double seconds) {
    for (int ticks = 0; ticks < seconds * kTicksPerSecond; ++ticks) {
      if (condition()) return true;
      Tick();
    }
    return condition();
  }

  static PlayerDataContext& Player() { return contexts().playerData; }
  static int Lives() { return Player().lives().value.Data(); }
  static int Coins() { return Player().coins().value.Data(); }
  static int Stars() { return Player().hasStars() ? Player().stars().value : 0; }

  static SessionInfo* Session() {
    RunTimeData* hub = RunTimeData::SharedInstance();
    return hub ? hub->Current() : nullptr;
  }
  static MatchThreeSwapRule& Rule() { return dynamic_cast<MatchThreeSwapRule&>(Session()->Rule()); }
  static bool IsWaitingForMove() {
    SessionInfo* session = Session();
    return session && session->IsPlaying && session->Rule().IsInit && session->Rule().Mode == PlayingMode::Wait;
  }

  /// Play, and the pre-level popup's start, by touches; returns once the board waits for the first move.
  void StartLevel() {
    CloseQuestWindow();
    TapNode("PlayLevel");
    TapNode("Match3LevelInfoPopup/Frame/Body/Play");
    AwaitArrival();
    ASSERT_TRUE(RunUntil([] { return IsWaitingForMove(); }, kLevelSeconds)) << "the board never waits for a move";
  }

  /// In the first levels the town shows the day's tasks when the player comes back; the player closes them.
  void CloseQuestWindow() {
    Wait(1);
    if (contexts().HasPopup("QuestWindow") && contexts().IsPopupOpened("QuestWindow")) {
      TapNode("QuestWindow/Frame/Close");
      Wait(0.5);
    }
  }

  /// The best move that the board offers, played as the player's swap.
  void MakeMove() {
    PriorityQueue<Move> moves(16, MoveComparer{});
    MatchThreeSwapUtils::FindMoves(moves, Rule().SlotManager(), Rule().BombMixes, Rule().Squares);
    ASSERT_GT(moves.Count(), 0) << "a board without a move is shuffled";
    const Move& move = moves.Top();
    Rule().SwapByPlayer(Rule().SlotManager().GetSlot(move.From), SideExtension::ToSide(move.To - move.From));
    ++movesMade;
  }

  int movesMade = 0;

  /// Moves until the level is over; the tap on the win screen brings the player back to the town.
  void PlayToTheEnd() {
    const bool isOver = RunUntil(
        [this] {
          if (IsWaitingForMove() && !Rule().IsSwapping()) MakeMove();
          return !Session() || !Session()->IsPlaying;
        },
        kLevelSeconds);
    ASSERT_TRUE(isOver) << "the level never ends";
  }

  /// The reward flies into the town's counters, and the puzzle goes.
  void ClaimTheWin() {
    TapNode("WinScreen/Frame/Body/Claim");
    ASSERT_TRUE(RunUntil([] { return !Scenes().Find(SceneNames::Match3); }, 30)) << "the puzzle stays";
    AwaitArrival();
  }
};

TEST_F(PuzzleRoad, TheFirstLevelIsWonAndPaidInTheTownAndAfterARestart) {
  const int stars = Stars();
  const int coins = Coins();
  StartLevel();
  EXPECT_EQ(Lives(), 5) << "the first level costs no life";
  PlayToTheEnd();
  EXPECT_GT(movesMade, 0);
  ClaimTheWin();

  const auto paid = [&] {
    EXPECT_EQ(Contexts::Match3Level(), 2);
    EXPECT_EQ(Stars(), stars + 1);
    EXPECT_EQ(Lives(), 5);
    EXPECT_GT(Coins(), coins);
  };
  paid();
  Restart();
  EnterTown();
  paid();
}

TEST_F(PuzzleRoad, AnAdvertWatchedBeforeTheLevelGivesOneMoveOnce) {
  Match3SyncHelper::SetOneMoreAdWatched(true);
  StartLevel();
  EXPECT_EQ(Session()->Design().movesCount, 26);
  EXPECT_FALSE(Match3SyncHelper::IsOneMoreAdWatched());
}

TEST_F(PuzzleRoad, ALevelLeftByKillingTheGameKeepsItsLifeLost) {
  Contexts::SetMatch3Level(2);
  StartLevel();
  MakeMove();
  Tick();
  Restart();
  EnterTown();
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(Player().GetIntValue("last_level_failed"), 1);
  EXPECT_EQ(Contexts::Match3Level(), 2);
}

TEST_F(PuzzleRoad, ThreeLevelsInOneRunEachPayOnce) {
  Contexts::SetMatch3Level(2);
  const int stars = Stars();
  int coins = Coins();
  for (int level = 2; level <= 4; ++level) {
    StartLevel();
    EXPECT_EQ(Lives(), 4) << "level " << level << " takes its life at the start";
    PlayToTheEnd();
    ClaimTheWin();
    EXPECT_EQ(Contexts::Match3Level(), level + 1);
    EXPECT_GT(Coins(), coins);
    coins = Coins();
  }
  EXPECT_EQ(Stars(), stars + 3);
  EXPECT_EQ(Lives(), 5);
}

TEST_F(PuzzleRoad, ALevelLeftInMidCascadeLetsTheNextOneStart) {
  Contexts::SetMatch3Level(2);
  StartLevel();
  MakeMove();
  ASSERT_TRUE(RunUntil([] { return Session()->Rule().Mode == PlayingMode::Matching; }, 5));
  contexts().shared.loading().value->Unload(SceneNames::Match3);
  AwaitArrival();

  StartLevel();
  EXPECT_TRUE(IsWaitingForMove());
  MakeMove();
  EXPECT_TRUE(RunUntil([] { return IsWaitingForMove(); }, 60)) << "the next level's turns go on";
}

TEST_F(PuzzleRoad, OutOfMovesOffersMoreAndThenEndsInALoss) {
  Contexts::SetMatch3Level(6);
  Contexts::SetCoins(1000);
  StartLevel();
  const auto playUntilOutOfMoves = [this] {
    return RunUntil(
        [this] {
          if (IsWaitingForMove() && !Rule().IsSwapping()) MakeMove();
          return Session()->Rule().Mode == PlayingMode::OutOfMoves && Scenes().FindNode("LoseScreen");
        },
        kLevelSeconds);
  };
  ASSERT_TRUE(playUntilOutOfMoves()) << "no offer of moves";
  Wait(0.6);

  TapNode("LoseScreen/Frame/Body/FirstFail/Buy");
  EXPECT_TRUE(RunUntil([] { return IsWaitingForMove(); }, 30)) << "the bought moves are not played";
  EXPECT_LT(Coins(), 1000);
  EXPECT_GT(Session()->Design().movesCount, 0);

  ASSERT_TRUE(playUntilOutOfMoves()) << "no second offer";
  Wait(0.6);
  TapNode("LoseScreen/Frame/Close");
  ASSERT_TRUE(RunUntil([] { return !Session()->IsPlaying; }, 30)) << "no loss";
  AwaitNode("Match3LevelInfoPopup");
  EXPECT_EQ(Contexts::Match3Level(), 6);
  EXPECT_EQ(Player().levelFailed().value, 1);
  EXPECT_EQ(Lives(), 4);
}

TEST_F(PuzzleRoad, ABonusWithMovesLeftAndNoChipToTurnEndsInTheWin) {
  Contexts::SetMatch3Level(5);
  TapNode("PlayLevel");
  TapNode("Match3LevelInfoPopup/Frame/Body/Play");
  AwaitArrival();
  ASSERT_TRUE(RunUntil([] { return Session() && !Session()->IsPlaying && Session()->Rule().Mode == PlayingMode::None; },
                       kLevelSeconds))
      << "the bonus runs for ever";
  EXPECT_GT(Session()->Design().movesCount, 0);
  EXPECT_EQ(Contexts::Match3Level(), 6);
}

}  // namespace
}  // namespace ember
