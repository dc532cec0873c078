#include <gtest/gtest.h>

#include "puzzle/features/goals/collection_goal.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// Five wide and nine high, of which the window shows four rows, the top ones at the start. A red crate "K" sits in
/// the window below the reds that the swap of (2, 6) with (3, 6) lines up, and another one lower down, out of sight.
std::string DeepLevel() {
  return SmallBoardLevel({"gybgy", "bgyrb", "rrgry", "ybKgb", "gybyg", "bgKrb", "ygbgy", "rbybr", "gybyg"},
                         R"("K": [{"name": "CrateBlock", "type": "Block", "parameters": [{"name": "layer", "Float": 1},
                                                                        {"name": "color", "ItemColor": "Red"}]}])",
                         {.goals = R"([{"prefab": "puzzle/features/goals/crate_goal"}])",
                          .fields = R"(, "deep": true, "deepHeight": 9, "fieldSize": [5, 4])"});
}

class DeepCollectionGoal : public SmallBoardScene {};

class EveryTargetGoal : public SmallBoardScene {};

TEST_F(EveryTargetGoal, CountsWhatTheBoardHoldsAndIsMetBeforeTheLastIconsLand) {
  // Three red crates of one layer, which the blasts below break.
  Start(SmallBoardLevel({"gybgy", "bKyKb", "ygbgy", "gKgyg"},
                        R"("K": [{"name": "CrateBlock", "type": "Block", "parameters": [{"name": "layer", "Float": 1},
                                                                       {"name": "color", "ItemColor": "Red"}]}])",
                        {.goals = R"([{"prefab": "puzzle/features/goals/crate_goal"}])"}));
  auto& goal = Goal<CollectionGoal>();
  ASSERT_TRUE(goal.toDestroyAllTargets);
  EXPECT_EQ(goal.Count(), 3) << "the record gives no number: the board does";
  EXPECT_FALSE(goal.Scored);

  At(1, 0).HitAndScore(HitReason::Explosion, false);
  ASSERT_TRUE(WaitFor([&goal] { return goal.Count() == 2; }, 5)) << "the first is counted as its icon lands";
  EXPECT_TRUE(goal.Scored);
  At(1, 2).HitAndScore(HitReason::Explosion, false);
  At(3, 2).HitAndScore(HitReason::Explosion, false);
  Tick();
  EXPECT_TRUE(goal.IsComplete()) << "no crate is left that is not breaking";
  EXPECT_EQ(goal.Count(), 2);
  ASSERT_TRUE(WaitFor([&goal] { return goal.Count() == 0; }, 5));
}

TEST_F(DeepCollectionGoal, LeadsTheWindowDownUntilTheNextTargetIsTwoRowsAboveItsBottom) {
  Start(DeepLevel());
  EXPECT_EQ(Session().DeepIndex, 5) << "the window starts at the top";
  auto& goal = Goal<CollectionGoal>();
  EXPECT_EQ(goal.GetDirection(), DeepLevelDirection::Down);
  EXPECT_EQ(goal.ChangeDeepIndex(), 0) << "a crate is still in sight";

  SwapAndSettle({2, 6}, Side::Right);
  EXPECT_EQ(goal.Count(), 1);
  EXPECT_EQ(Session().DeepIndex, 1) << "the crate at row 3 now lies two rows above the window's bottom";
  EXPECT_EQ(goal.ChangeDeepIndex(), 0);
}

}  // namespace
}  // namespace ember
