/*
 * Plays a small level whose lesson swaps two red chips for bombs, and checks that neither the red
 * goal nor the move count notices. The lesson starts by itself with the level, so the test only
 * waits for the bombs and then reads the session.
 */
#include "puzzle/ui/tutorial/actions/action_add_bomb.h"

#include <gtest/gtest.h>

#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/features/goals/color_collection_goal.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

// Must equal count_0 in the level below, the goal's starting target.
constexpr int kRedWanted = 20;

/// A lesson that puts a line bomb in place of the red chips at (0, 0) and (3, 1), before the first move.
std::string LessonLevel() {
  // Rows are listed from the top down, so (0, 0) is the first letter of "rgyg" and (3, 1) the last
  // of "bgyr", both red.
  return SmallBoardLevel(
      {"YBGB", "bgyr", "rgyg"}, {},
      {.goals = R"([{"prefab": "puzzle/features/goals/color_collection_goal",
                     "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 20}]}])",
       .extensions = R"([{"prefab": "puzzle/tutorial/Dialogue", "parameters": [{"name": "actions", "Text":
         "<dialogue><ActionAddBomb prefabName=\"HorizontalBomb\" slots=\"(0, 0);(3, 1)\"/><ActionDialog text_token=\"mix_make\" focused=\"0\"/></dialogue>"}]}])"});
}

class LessonBomb : public SmallBoardScene {};

TEST_F(LessonBomb, ReplacesAChipWithoutCountingItTowardsAGoal) {
  Start(LessonLevel());
  const Dialogue* lesson = RunTimeData::SharedInstance()->RuntimeContentManager->Find<Dialogue>();
  ASSERT_TRUE(lesson);
  ASSERT_TRUE(WaitFor([] { return ChipAt(0, 0) == "HorizontalBomb" && ChipAt(3, 1) == "HorizontalBomb"; }, 10))
      << "the lesson placed no bombs";
  // Leaves time for a late count to reach the goal before it is read.
  Wait(1);

  const auto* goal = Session().Goals().front().As<ColorCollectionGoal>();
  ASSERT_TRUE(goal);
  EXPECT_EQ(goal->ColorTarget[ItemColor::Red], kRedWanted) << "a replaced chip was counted as collected";
  EXPECT_EQ(Session().MovesMade, 0);
}

}  // namespace
}  // namespace ember
