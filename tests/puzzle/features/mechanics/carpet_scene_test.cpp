// Carpet on a played board: what spreads it, what it passes by, and what its goal counts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/booster_assistant.h"
#include "puzzle/features/goals/carpet_goal.h"
#include "puzzle/features/mechanics/carpet.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

// Plays small boards from level text and reads back which cells have carpet, to pin down when a
// blast, a match or an airplane spreads it. A case writes its rows with these keys, starts the
// level and sets a piece going by a swap, a click or a tap. CarpetScene then turns the settled
// board, or the board at the instant of a strike, into lists that can be compared. The goal tests
// also put a carpet goal into the level and follow its count down as bare cells gain carpet.
constexpr const char* kCarpetKeys =
    R"("1": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]},
        {"name": "Carpet", "type": "Modifier"}],
  "3": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]},
        {"name": "Carpet", "type": "Modifier"}],
  "h": [{"name": "HorizontalBomb"}, {"name": "Carpet", "type": "Modifier"}],
  "x": [{"name": "HorizontalBomb"}],
  "s": [{"name": "SimpleBomb"}],
  "a": [{"name": "Airplane", "parameters": [{"name": "color", "ItemColor": "Red"}]}, {"name": "Carpet", "type": "Modifier"}],
  "d": [{"name": "DoughChip", "type": "Block"}])";

// Gives a list of one goal, so a test that passes it to CarpetLevel finds that goal at
// Goals().front().
std::string CarpetGoal(int count) {
  return R"([{"prefab": "puzzle/features/goals/carpet_goal", "parameters": [{"name": "count", "Float": )" +
         std::to_string(count) + "}]}]";
}

/// Six wide, four high, refilled from the top; the row of the case is the second from the bottom.
std::string CarpetLevel(const std::string& row, const std::string& bottom = "rbyrgb", const std::string& goals = {}) {
  // Rows are listed from the top, so `row` lies at y = 1 and `bottom` at y = 0 in the coordinates
  // the tests use.
  return SmallBoardLevel({"RGBYRG", "gbyrgb", row, bottom}, kCarpetKeys, {.goals = goals});
}

class CarpetScene : public SmallBoardScene {
 public:
  bool HasCarpet(int x, int y) const { return Carpet::HasCarpet(At(x, y)); }
  std::vector<int> CarpetedColumns(int y) const {
    std::vector<int> columns;
    // Six is the width of CarpetLevel's rows; walking x upwards gives the columns in ascending
    // order, as the expected lists are written.
    for (int x = 0; x < 6; ++x) {
      if (HasCarpet(x, y)) columns.push_back(x);
    }
    return columns;
  }

  /// The cells that have carpet the moment the slingshot strikes `cell`, before anything falls.
  std::vector<Vec2i> CarpetWhenTheSlingshotStrikes(Vec2i cell) {
    BoosterData& inventory = *contexts().playerData.boosterData().value;
    inventory.GetInfo("SlingshotBooster")->AddAmount(1);
    BoosterButton& button = Scenes().FindNode("Boosters/Bar/SlingshotBooster")->Require<BoosterButton>();
    Session().WannaApplyBooster = &button;
    std::vector<Vec2i> carpeted;
    Object listening;
    // Told after the carpet, which listens from the start; only the strike itself, not what follows it.
    Project::BeforeExplosion->Add(&listening,
                                  [this, &carpeted](ASlotContent*, const Project::Slots&, std::optional<Vec2i>) {
                                    // The first strike that finds carpet fills the list and later
                                    // ones are ignored. An empty list means "not struck yet", so
                                    // the level must have carpet somewhere or the wait below ends
                                    // in the exception.
                                    if (!carpeted.empty()) return;
                                    // Column by column, each from the bottom up: the result is
                                    // compared as an ordered list, so expected cells must be
                                    // written in this order.
                                    for (int x = 0; x < 6; ++x) {
                                      for (int y = 0; y < 4; ++y) {
                                        if (HasCarpet(x, y)) carpeted.emplace_back(x, y);
                                      }
                                    }
                                  });
    // The click has to come after the booster's logic exists, or there would be nothing armed to
    // aim with it.
    if (!WaitFor([] { return RunTimeData::SharedInstance()->BoosterAssistant->CurrentLogic(); }, 5))
      throw std::runtime_error("the slingshot was never armed");
    Wait(0.5);
    RunTimeData::SharedInstance()->ControlAssistant->SimulateClick(cell);
    if (!WaitFor([&carpeted] { return !carpeted.empty(); }, 5)) throw std::runtime_error("the slingshot never struck");
    // `carpeted` and `listening` are locals that the listener was given, so the board comes to
    // rest before they go out of scope.
    Settle();
    return carpeted;
  }
};

TEST(CarpetPattern, ShowsTheQuarterOfItsCellsParity) {
  EXPECT_EQ(Carpet::StateFor({0, 0}), RotateStates::DownLeft);
  EXPECT_EQ(Carpet::StateFor({1, 0}), RotateStates::DownRight);
  EXPECT_EQ(Carpet::StateFor({0, 1}), RotateStates::TopLeft);
  EXPECT_EQ(Carpet::StateFor({1, 1}), RotateStates::TopRight);
  // The parity of x picks left or right and that of y picks down or top: (4, 7) is even and odd,
  // as (0, 1) is.
  EXPECT_EQ(Carpet::StateFor({4, 7}), RotateStates::TopLeft);
}

TEST_F(CarpetScene, ABombSwappedOffCarpetTakesItAlongAndItsBlastCarpetsTheRow) {
  Start(CarpetLevel("hrbbyr"));
  SwapAndSettle({0, 1}, Side::Right);
  // The blast starts from (1, 1), which was bare in the level, yet the whole row gains carpet:
  // what counts is that the bomb came from carpet.
  EXPECT_EQ(CarpetedColumns(1), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(CarpetedColumns(2).empty());
}

TEST_F(CarpetScene, ALineBombOffCarpetCarriesCarpetOnFromTheFirstCarpetedCellButNotUnderABlock) {
  // The bomb goes off at (1, 1); (2, 1) has carpet, and (4, 1) holds dough.
  Start(CarpetLevel("xr3bdr"));
  SwapAndSettle({0, 1}, Side::Right);
  // Columns 0 and 1 stay bare because the blast meets no carpet there. To the right it picks
  // carpet up at 2, lays it at 3, passes over the dough at 4 and still lays it at 5.
  EXPECT_EQ(CarpetedColumns(1), (std::vector<int>{2, 3, 5}));
}

TEST_F(CarpetScene, AnAreaBombOffCarpetSpreadsNothing) {
  Start(CarpetLevel("sr3byr"));
  SwapAndSettle({0, 1}, Side::Right);
  // The bomb is swapped to (1, 1), right beside the carpet at (2, 1), and still adds none, unlike
  // the line bomb above.
  EXPECT_EQ(CarpetedColumns(1), std::vector<int>{2});
  EXPECT_TRUE(CarpetedColumns(0).empty());
  EXPECT_TRUE(CarpetedColumns(2).empty());
}

TEST_F(CarpetScene, AMatchThatTouchesCarpetCarpetsItsLine) {
  Start(CarpetLevel("ybgyrb", "1rbryg", CarpetGoal(5)));
  // The `ember::` is needed: inside this unnamed namespace the plain name finds the helper
  // function CarpetGoal, which hides the class.
  auto& goal = *Session().Goals().front().As<ember::CarpetGoal>();
  SwapAndSettle({2, 0}, Side::Right);
  EXPECT_EQ(CarpetedColumns(0), (std::vector<int>{0, 1, 2}));
  // The carpet at (0, 0) was there from the start and is not deducted; the two new cells, (1, 0)
  // and (2, 0), take the count from 5 to 3.
  EXPECT_EQ(goal.CurrentCount(), 3);
  EXPECT_TRUE(goal.Scored);
}

TEST_F(CarpetScene, MoreCarpetThanWantedMeetsTheGoalAtNone) {
  Start(CarpetLevel("ybgyrb", "1rbryg", CarpetGoal(1)));
  auto& goal = *Session().Goals().front().As<ember::CarpetGoal>();
  EXPECT_EQ(goal.EveluateSlot(At(0, 0)), 20) << "nothing for a carpeted cell, but the last carpet is near";
  // A bare cell is worth 100 more than the carpeted one beside it, 120 against 20.
  EXPECT_EQ(goal.EveluateSlot(At(1, 0)), 120);
  // The same red match as in the test above lays two new carpets where one is wanted. The wait
  // ends on the goal itself and not on a settled board.
  Rule().SwapByPlayer(&At(2, 0), Side::Right);
  ASSERT_TRUE(WaitFor([&goal] { return goal.IsComplete(); }, 5));
  // Two laid against one wanted stops at 0 and does not go to -1.
  EXPECT_EQ(goal.CurrentCount(), 0);
  // With the goal met, a bare cell is back to the plain 100, without the extra 20.
  EXPECT_EQ(goal.EveluateSlot(At(5, 0)), 100);
}

struct StrikeCase {
  const char* name;
  Vec2i cell;
  std::vector<Vec2i> carpeted;
};

class CarpetStruck : public CarpetScene, public testing::WithParamInterface<StrikeCase> {};

TEST_P(CarpetStruck, ByTheSlingshotSpreadsOverWhatItStrikesOnlyWhenItStrikesCarpet) {
  // The only carpet lies at (1, 0).
  Start(CarpetLevel("ygbyrb", "r3bryg"));
  // (2, 1) is diagonal to the carpet, and striking it adds nothing. Struck on the carpet itself,
  // the cells up to one step away gain it, cut off at the bottom edge: columns 0 to 2, rows 0 and
  // 1.
  EXPECT_EQ(CarpetWhenTheSlingshotStrikes(GetParam().cell), GetParam().carpeted);
}

INSTANTIATE_TEST_SUITE_P(Cells, CarpetStruck,
                         testing::Values(StrikeCase{"Beside", {2, 1}, {{1, 0}}},
                                         StrikeCase{"On", {1, 0}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}}),
                         [](const testing::TestParamInfo<StrikeCase>& info) { return std::string(info.param.name); });

TEST_F(CarpetScene, AnAirplaneCarpetsItsTargetOnlyWhenItTakesOffFromCarpet) {
  Start(CarpetLevel("gr3byr", "abyrgb"));
  Carpet& main = **Carpet::MainInstance;
  // Off bare cells, onto carpet: nothing.
  main.AirplaneArrivedHandler({&At(4, 2), nullptr, &At(2, 1)});
  // Carpet under the last cell of the list does not work back to the cell at its start, and the
  // null between them is passed over.
  EXPECT_FALSE(HasCarpet(4, 2));
  std::vector<Vec2i> targets;
  Object listening;
  Project::AirplaneArrived->Add(&listening, [&targets](const Project::Slots& cells) {
    // The last cell of the list is taken as the target; it may be missing, so it is tested before
    // its position is read.
    if (!cells.empty() && cells.back()) targets.push_back(cells.back()->Position);
  });
  Rule().TryTapOnBomb(&At(0, 0), nullptr);
  Rule().TryTapOnBomb(&At(0, 0), &At(0, 0));
  ASSERT_TRUE(WaitFor([&targets] { return !targets.empty(); }, 10));
  EXPECT_TRUE(HasCarpet(targets.front().x, targets.front().y));
}

}  // namespace
}  // namespace ember
