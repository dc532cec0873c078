#include <gtest/gtest.h>

#include "../blockers/small_board_scene.h"
#include "puzzle/features/goals/collection_goal.h"

namespace ember {
namespace {

/// Five wide and nine high, of which the window shows four rows, the top ones at the start. A red crate "K" sits in
/// the window below the reds that the swap of (2, 6) with (3, 6) lines up, and another one lower down, out of sight.
std::string DeepLevel() {
  std::string level =
      SmallBoardLevel({"gybgy", "bgyrb", "rrgry", "ybKgb", "gybyg", "bgKrb", "ygbgy", "rbybr", "gybyg"},
                      R"("K": [{"name": "CrateBlock", "type": "Block", "parameters": [{"name": "layer", "Float": 1},
                                                                     {"name": "color", "ItemColor": "Red"}]}])",
                      {}, R"({"prefab": "puzzle/features/goals/crate_goal"})");
  const std::string moves = "\"movesCount\"";
  level.replace(level.find(moves), moves.size(), R"("deep": true, "deepHeight": 9, "fieldSize": [5, 4], "movesCount")");
  return level;
}

class DeepCollectionGoal : public SmallBoardScene {};

TEST_F(DeepCollectionGoal, LeadsTheWindowDownUntilTheNextTargetIsTwoRowsAboveItsBottom) {
  Start(DeepLevel());
  EXPECT_EQ(Session().DeepIndex, 5) << "the window starts at the top";
  auto& goal = dynamic_cast<CollectionGoal&>(Goal());
  EXPECT_EQ(goal.GetDirection(), DeepLevelDirection::Down);
  EXPECT_EQ(goal.ChangeDeepIndex(), 0) << "a crate is still in sight";

  SwapAndSettle(2, 6, Side::Right);
  EXPECT_EQ(goal.Count(), 1);
  EXPECT_EQ(Session().DeepIndex, 1) << "the crate at row 3 now lies two rows above the window's bottom";
  EXPECT_EQ(goal.ChangeDeepIndex(), 0);
}

}  // namespace
}  // namespace ember
