/*
 * Feeds a dough goal the number of doughs on the board by hand, without a board, and reads back
 * its total and what is still open.
 */
#include "puzzle/features/goals/dough_goal.h"

#include <gtest/gtest.h>

#include "engine/core/run_local.h"
#include "engine/data/record.h"
#include "engine/engine.h"
#include "puzzle/board/level/level_goal_info.h"
#include "support/engine_test.h"

namespace ember {
namespace {

class DoughGoalTest : public EngineTest {
 protected:
  DoughGoalTest() {
    Service<TypeRegistry>().Add<DoughGoal>();
    Scene& scene = LoadSceneText(R"({"nodes": [{"name": "Goal", "behaviours": {"DoughGoal": {}}}]})");
    goal = &scene.Find("Goal")->Require<DoughGoal>();
    LevelGoalInfo info;
    info["count"].SetInt(10);
    goal->SetInfo(info, nullptr, nullptr);
  }

  // Total first, then what is open; at() throws if the goal reports no entry.
  std::pair<int, int> TotalAndOpen() const {
    std::vector<ALevelGoal::GoalPropertyInfo> properties;
    goal->GetCurrentCount(properties);
    return {properties.at(0).totalCount, properties.at(0).factCount};
  }

  DoughGoal* goal = nullptr;
};

TEST_F(DoughGoalTest, FollowsTheDoughOnTheBoardAndAddsWhatSpreadToTheTotal) {
  goal->SetCount(6);
  goal->UpdateCount(8);
  // The rise from 6 to 8 adds 2 to the record's 10, which makes 12. The later fall to 5 lowers
  // only the open number.
  EXPECT_EQ(TotalAndOpen(), std::pair(12, 8));
  goal->UpdateCount(5);
  EXPECT_EQ(TotalAndOpen(), std::pair(12, 5));
}

TEST_F(DoughGoalTest, StaysMetOnceMet) {
  goal->SetCount(0);
  // A count of 0 has met the goal, so the 3 reported afterwards is ignored.
  goal->UpdateCount(3);
  EXPECT_EQ(goal->Count(), 0);
  EXPECT_TRUE(goal->IsComplete());
}

}  // namespace
}  // namespace ember
