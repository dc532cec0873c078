#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "engine/core/engine_log.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/mechanics/conveyor_extension.h"
#include "puzzle/features/mechanics/path_view.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// On the left, apart, a square of belts with a red, a green, a blue and a yellow chip, "1" (0, 0), "2" (1, 0),
/// "3" (1, 1) and "4" (0, 1), and a purple one on (0, 2), which no line takes; on the right, a fed board of plain chips
/// to make moves on. `first` is added to the first cell; without `withChips` the belts are bare.
std::string Square(std::string_view way, std::string_view first = {}, bool withChips = true) {
  constexpr const char* kBelt = R"({"name": "PathView", "type": "Modifier"})";
  const auto cell = [&](const char* color) {
    const std::string chip =
        fmt::format(R"({{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "{}"}}]}}, )", color);
    return fmt::format("[{}{}]", withChips ? chip : "", kBelt);
  };
  const std::string legend = fmt::format(
      R"("c": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Unknown"}}]}}],
         "f": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Unknown"}}]}},
               {{"name": "SlotGenerator", "type": "Modifier"}}],
         "1": {}, "2": {}, "3": {}, "4": {}, "5": {})",
      cell("Red").insert(cell("Red").size() - 1, first), cell("Green"), cell("Blue"), cell("Yellow"), cell("Purple"));
  const std::string extensions = fmt::format(
      R"([{{"prefab": "puzzle/features/mechanics/conveyor_extension",
           "parameters": [{{"name": "PlatformPath", "Text": "{{\"Ways\": [{}]}}"}}]}}])",
      way);
  return SmallBoardLevel({"...ffffff", "5..cccccc", "43.cccccc", "12.cccccc"}, legend,
                         {.extensions = extensions, .moves = 30});
}

constexpr const char* kRound = R"({\"Positions\": [[0, 0], [1, 0], [1, 1], [0, 1]]})";

class Conveyors : public SmallBoardScene {
 public:
  ConveyorExtension* Find() const {
    return RunTimeData::SharedInstance()->RuntimeContentManager->Find<ConveyorExtension>();
  }
  AChip* ChipIn(int x, int y) const { return At(x, y).Chip(); }
  PathView& PathOf(int x, int y) const {
    for (const Ref<ASlotModifier>& modifier : At(x, y).Modifiers) {
      if (auto* belt = modifier.As<PathView>()) return *belt;
    }
    throw std::runtime_error("no belt");
  }
  /// The chips of the square, in the way's order.
  std::vector<AChip*> Ring() const { return {ChipIn(0, 0), ChipIn(1, 0), ChipIn(1, 1), ChipIn(0, 1)}; }
  /// The ring turned on by `steps` cells along the way.
  static std::vector<AChip*> Turned(const std::vector<AChip*>& ring, int steps) {
    std::vector<AChip*> turned(ring.size());
    for (std::size_t index = 0; index < ring.size(); ++index) turned[(index + steps) % ring.size()] = ring[index];
    return turned;
  }
  /// A swap that the game's own search finds on the right.
  void MakeAMove() {
    ASSERT_TRUE(Rule().IsThereAnyMoves());
    for (int index = 0; index < Rule().Moves.Count(); ++index) {
      const Move& move = Rule().Moves[index];
      if (move.From == move.To) continue;
      SwapAndSettle(move.From, SideExtension::ToSide(move.To - move.From));
      return;
    }
    FAIL() << "no swap left";
  }
  /// What the rule does after a move that the player has made: the belts take their turn, and the board waits for the
  /// next move again once they are done.
  void LetTheBeltsRun() {
    Project::OnBeforeWaitingNextMove->Raise();
    ASSERT_TRUE(WaitFor([] { return Rule().BeforePlayerMoveContentActivity.empty(); }, 10));
  }
  /// A belt's turn, from 0 up to a whole turn.
  float AngleOf(int x, int y) const { return std::fmod(PathOf(x, y).GetNode().LocalAngle() + 360, 360); }
};

TEST_F(Conveyors, AfterEachMoveEveryCellHoldsWhatTheCellBeforeItHeld) {
  Start(Square(kRound));
  const std::vector<AChip*> ring = Ring();
  MakeAMove();
  EXPECT_EQ(Ring(), Turned(ring, 1));
  MakeAMove();
  EXPECT_EQ(Ring(), Turned(ring, 2));
  // The belts point the way their content leaves them: right, up, left, down.
  EXPECT_NEAR(AngleOf(0, 0), 270, 0.01);
  EXPECT_NEAR(AngleOf(1, 0), 0, 0.01);
  EXPECT_NEAR(AngleOf(1, 1), 90, 0.01);
  EXPECT_NEAR(AngleOf(0, 1), 180, 0.01);
}

TEST_F(Conveyors, AWayWithSkipsMovesOnEveryThirdMoveAndOneWithTwoStepsGoesTwoCells) {
  Start(Square(R"({\"Positions\": [[0, 0], [1, 0], [1, 1], [0, 1]], \"MovesToSkip\": 2, \"MoveDistance\": 2})"));
  const std::vector<AChip*> ring = Ring();
  const int expected[] = {0, 0, 2, 2, 2, 4};
  for (int move = 0; move < 6; ++move) {
    LetTheBeltsRun();
    EXPECT_EQ(Ring(), Turned(ring, expected[move])) << "after move " << move + 1;
  }
}

TEST_F(Conveyors, AChipUnderABlockTravelsWithItAndTheLastCellReachesTheFirstOverAJump) {
  // A line up the left column: its top cell jumps back to its foot.
  Start(Square(R"({\"Positions\": [[0, 0], [0, 1], [0, 2]]})", R"(, {"name": "Chains", "type": "Block"})"));
  AChip* chained = ChipIn(0, 0);
  const ABlock* chains = At(0, 0).Block.Get();
  ASSERT_NE(chains, nullptr);
  AChip* top = ChipIn(0, 2);
  LetTheBeltsRun();
  EXPECT_EQ(ChipIn(0, 1), chained);
  EXPECT_EQ(At(0, 1).Block.Get(), chains) << "the block came along";
  EXPECT_FALSE(At(0, 0).Block);
  EXPECT_TRUE(chains->GetNode().IsInside(chained->GetNode())) << "and hangs under its chip again";
  EXPECT_EQ(ChipIn(0, 0), top) << "over the jump";
  EXPECT_NEAR(AngleOf(0, 2), 0, 0.01) << "a jump points as the cell before it";
}

TEST_F(Conveyors, TwoWaysTakeTheSameTurnAndOneOfNoStepsStaysWhereItIs) {
  // The bottom pair never steps; the other three cells turn round, (0, 2) jumping back to (1, 1).
  Start(Square(R"({\"Positions\": [[0, 0], [1, 0]], \"MoveDistance\": 0}, {\"Positions\": [[1, 1], [0, 1], [0, 2]]})"));
  ConveyorExtension* conveyor = Find();
  ASSERT_NE(conveyor, nullptr);
  ASSERT_EQ(conveyor->Paths().size(), 2U);
  AChip* const before[] = {ChipIn(0, 0), ChipIn(1, 0), ChipIn(1, 1), ChipIn(0, 1), ChipIn(0, 2)};
  Project::OnBeforeWaitingNextMove->Raise();
  Tick();
  EXPECT_FALSE(Rule().BeforePlayerMoveContentActivity.empty()) << "the second way is still under way";
  ASSERT_TRUE(WaitFor([] { return Rule().BeforePlayerMoveContentActivity.empty(); }, 10));
  EXPECT_EQ(ChipIn(0, 0), before[0]);
  EXPECT_EQ(ChipIn(1, 0), before[1]);
  EXPECT_EQ(ChipIn(0, 1), before[2]);
  EXPECT_EQ(ChipIn(0, 2), before[3]);
  EXPECT_EQ(ChipIn(1, 1), before[4]);
}

TEST_F(Conveyors, AnEmptyCellMovesOnLikeAnyContent) {
  Start(Square(kRound));
  ChipIn(1, 0)->Kill();
  const std::vector<AChip*> ring = Ring();
  ASSERT_EQ(ring[1], nullptr);
  LetTheBeltsRun();
  EXPECT_EQ(Ring(), Turned(ring, 1)) << "the cell after the empty one is left empty";
  LetTheBeltsRun();
  EXPECT_EQ(Ring(), Turned(ring, 2));
}

TEST_F(Conveyors, AWayOfEmptyCellsEndsItsTurnAndLetsThePlayerMoveOn) {
  // The square holds no chips, and nothing feeds it.
  Start(Square(kRound, {}, false));
  ASSERT_EQ(ChipIn(0, 0), nullptr);
  MakeAMove();
  EXPECT_TRUE(IsWaitingForMove());
  MakeAMove();
  EXPECT_TRUE(IsWaitingForMove());
}

/// A way that a level gets wrong, laid beside the good square, and the warning it earns; none for one that is too
/// short to move anything.
struct BadWay {
  const char* what;
  const char* way;
  const char* warning;
};

class BadConveyorWays : public Conveyors, public testing::WithParamInterface<BadWay> {};

TEST_P(BadConveyorWays, AreLeftOutWithAWordInTheLogAndTheGoodWayStillTurns) {
  std::vector<std::string> warnings;
  Object listening;
  EngineLog::Written().Add(&listening, [&warnings](const LogLine& line) {
    if (line.kind == LogKind::Warning) warnings.push_back(line.text);
  });
  Start(Square(fmt::format("{}, {}", kRound, GetParam().way)));
  ConveyorExtension* conveyor = Find();
  ASSERT_NE(conveyor, nullptr);
  EXPECT_EQ(conveyor->Paths().size(), 1U);
  const std::string warning = GetParam().warning;
  EXPECT_EQ(std::ranges::count_if(warnings,
                                  [&warning](const std::string& line) {
                                    return !warning.empty() && line.find(warning) != std::string::npos;
                                  }),
            warning.empty() ? 0 : 1)
      << fmt::format("{}", fmt::join(warnings, "\n"));
  AChip* const purple = ChipIn(0, 2);
  const std::vector<AChip*> ring = Ring();
  LetTheBeltsRun();
  EXPECT_EQ(Ring(), Turned(ring, 1));
  EXPECT_EQ(ChipIn(0, 2), purple) << "the bad way moved its cell";
}

INSTANTIATE_TEST_SUITE_P(
    , BadConveyorWays,
    testing::Values(BadWay{"OffTheBoard", R"({\"Positions\": [[0, 2], [-1, 2]]})", "way 2 is left out: (-1, 2)"},
                    BadWay{"IntoAHole", R"({\"Positions\": [[0, 2], [1, 2]]})", "way 2 is left out: (1, 2)"},
                    BadWay{"OneCellTwice", R"({\"Positions\": [[0, 2], [0, 2]]})", "or is named twice"},
                    BadWay{"OfOneCell", R"({\"Positions\": [[0, 2]]})", ""}),
    [](const testing::TestParamInfo<BadWay>& info) { return info.param.what; });

}  // namespace
}  // namespace ember
