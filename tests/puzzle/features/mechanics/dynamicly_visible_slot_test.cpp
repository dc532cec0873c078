// Cells that wait out of play until a condition holds, and then grow into the board.
#include "puzzle/features/mechanics/dynamicly_visible_slot.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine_log.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// A waiting cell holding a plain chip, with its condition.
std::string Waiting(int target, int comparision, int value, const std::string& tile = "") {
  // The condition reads as "target, comparison, value", with the numbers written as Float
  // parameters. The tests here use target 1 for moves made and target 2 for cells that hold
  // `tile`; `tile` matters for the latter.
  return R"([{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Green"}]},
    {"name": "DynamiclyVisibleSlot", "type": "Modifier", "parameters": [
      {"name": "DynamiclyVisibleTarget", "Float": )" +
         std::to_string(target) + R"(}, {"name": "DynamiclyVisibleComparision", "Float": )" +
         std::to_string(comparision) + R"(}, {"name": "DynamiclyVisibleValue", "Float": )" + std::to_string(value) +
         R"(}, {"name": "DynamiclyVisibleTargetTile", "Text": ")" + tile + R"("}]}])";
}

class AppearingCells : public SmallBoardScene {
 public:
  DynamiclyVisibleSlot& WaitingAt(int x, int y) const {
    for (const Ref<ASlotModifier>& modifier : At(x, y).Modifiers) {
      if (auto* waiting = dynamic_cast<DynamiclyVisibleSlot*>(modifier.Get())) return *waiting;
    }
    // A key laid on the wrong cell thus fails the test at once, and the caller can use the
    // reference without a check.
    throw std::runtime_error("no waiting cell there");
  }
};

TEST_F(AppearingCells, JoinTheBoardAfterTheirMoveAndGrowTogether) {
  // The bottom row waits for two moves to have been made.
  const std::string legend = R"("w": )" + Waiting(1, 5, 2);
  Start(SmallBoardLevel({"RGBYRG", "bybyyb", "ygrrbg", "brgbbr", "wwwwww"}, legend));
  EXPECT_FALSE(At(0, 0).IsActiveSlot);
  // One entry for each waiting cell, six across the bottom row; the list is empty again once they
  // have joined.
  EXPECT_EQ(DynamiclyVisibleSlot::ActiveDynamicVisibleSlots->size(), 6u);
  PlayAnyMove();
  // One move is short of the two that the condition asks for, so the cells must still be out of
  // play.
  EXPECT_FALSE(At(3, 0).IsActiveSlot);
  PlayAnyMove();
  for (int x = 0; x < 6; ++x) {
    EXPECT_TRUE(At(x, 0).IsActiveSlot) << x;
    EXPECT_FLOAT_EQ(At(x, 0).GetNode().LocalScale().x, 1) << x << ": grown once the turn goes on";
    // Joining also links the cell with its neighbour above, which was in play from the start.
    EXPECT_EQ(At(x, 0).NearSlot.Get(Side::Top), &At(x, 1));
  }
  EXPECT_TRUE(DynamiclyVisibleSlot::ActiveDynamicVisibleSlots->empty());
}

struct CountCase {
  const char* tile;
  Comparision comparision;
  int value;
  bool joins;
};

class AppearingOnACount : public AppearingCells, public testing::WithParamInterface<CountCase> {};

TEST_P(AppearingOnACount, CountsTheCellsInPlayThatHoldExactlyTheirTarget) {
  // In play: four red plain chips (one under a lock), ten plain chips in all, one chained, one line bomb.
  const CountCase& entry = GetParam();
  // The waiting cell itself holds a green plain chip that must stay out of the count: with it
  // there would be eleven plain chips and not ten.
  const std::string legend =
      R"("w": )" + Waiting(2, static_cast<int>(entry.comparision), entry.value, entry.tile) + R"(,
    "c": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Blue"}]}, {"name": "Chains", "type": "Block"}],
    "l": [{"name": "SimpleChip", "parameters": [{"name": "color", "ItemColor": "Red"}]}, {"name": "LockBlock", "type": "Block"}],
    "h": [{"name": "HorizontalBomb"}])";
  Start(SmallBoardLevel({"rgbc", "grhl", "wyrg"}, legend));
  ASSERT_FALSE(At(0, 0).IsActiveSlot);
  // Asks for the check directly, without playing a move that would change the counts.
  WaitingAt(0, 0).AnalyzeMove(0);
  EXPECT_EQ(At(0, 0).IsActiveSlot, entry.joins);
}

// Each row compares the count on the board with its value: four reds pass "4 or fewer" but fail
// "fewer than 4". A name with a colour counts that colour alone, the bare name counts them all,
// ten here. A lock counted once fails "not 1", and names that match nothing count as 0.
INSTANTIATE_TEST_SUITE_P(Targets, AppearingOnACount,
                         testing::Values(CountCase{"SimpleChip_Red", Comparision::LessOrEqual, 4, true},
                                         CountCase{"SimpleChip_Red", Comparision::Less, 4, false},
                                         CountCase{"SimpleChip", Comparision::Equal, 10, true},
                                         CountCase{"HorizontalBomb", Comparision::Equal, 1, true},
                                         CountCase{"CrossBomb", Comparision::GreaterOrEqual, 1, false},
                                         CountCase{"Chains", Comparision::Equal, 1, true},
                                         CountCase{"LockBlock", Comparision::NonEqual, 1, false},
                                         CountCase{"Nothing", Comparision::Greater, 1, false}));

TEST_F(AppearingCells, AConditionThatCannotBeToldIsLoggedAndNeverHolds) {
  std::vector<std::string> warnings;
  Object listening;
  // Listening starts before the level does, because the warnings are expected by the time Start
  // returns.
  EngineLog::Written().Add(&listening, [&warnings](const LogLine& line) {
    if (line.kind == LogKind::Warning && line.text.find("waits for condition") != std::string::npos) {
      warnings.push_back(line.text);
    }
  });
  // 9 stands for no comparison that the cell can evaluate; the value of 1 is passed by the two
  // moves below, so the number of moves is not what keeps the cells out.
  const std::string legend = R"("w": )" + Waiting(1, 9, 1);
  Start(SmallBoardLevel({"RGBYRG", "rgrgyb", "gygrgy", "wwrgbw"}, legend));
  // One warning for each of the three waiting cells in "wwrgbw".
  EXPECT_EQ(warnings.size(), 3u);
  PlayAnyMove();
  PlayAnyMove();
  EXPECT_FALSE(At(0, 0).IsActiveSlot);
}

}  // namespace
}  // namespace ember
