// What the moves left at a win become, and the tap that skips it.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/controls/tap_to_continue.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// Three reds, which the first move collects.
constexpr const char* kThreeReds = R"([{"prefab": "puzzle/features/goals/color_collection_goal",
  "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 3}]}])";

class Bonus : public SmallBoardScene {
 public:
  /// Makes the move that meets the goal, with nine moves left, and waits until the bonus has begun.
  void WinWithMovesLeft() {
    // Swapping the red of the middle row to the left lines up five reds; generators refill the board from the top.
    Start(SmallBoardLevel({"GBRGB", "byrby", "rrbry", "ygygb", "gbgyg"}, {}, {.goals = kThreeReds, .moves = 10}));
    Rule().SwapByPlayer(&At(3, 2), Side::Left);
    ASSERT_TRUE(WaitFor([] { return Rule().IsBonusTimeStarted(); }, 10)) << "no bonus";
  }

  /// The session is over with its goal met.
  static bool IsWon() { return !Session().IsPlaying && Session().IsCompleteTarget(); }

  static bool AnyBombOnTheBoard() {
    for (int x = 0; x < 5; ++x) {
      for (int y = 0; y < 5; ++y) {
        if (dynamic_cast<const IBomb*>(At(x, y).Chip())) return true;
      }
    }
    return false;
  }
};

TEST_F(Bonus, TurnsEveryMoveLeftIntoABombAndSetsThemOffBeforeTheWin) {
  WinWithMovesLeft();
  bool sawBombs = false;
  ASSERT_TRUE(WaitFor(
      [&sawBombs] {
        sawBombs = sawBombs || AnyBombOnTheBoard();
        return IsWon();
      },
      60))
      << "the bonus never ends";
  EXPECT_TRUE(sawBombs);
  EXPECT_EQ(MovesLeft(), 0);
}

TEST_F(Bonus, ATapSkipsWhatIsLeftOfItAndWinsAtOnce) {
  WinWithMovesLeft();
  Node* prompt = Scenes().FindNode("/UI/TapToContinue");
  ASSERT_NE(prompt, nullptr);
  prompt->Require<TapToContinue>().TapAndContinue(false);
  EXPECT_TRUE(WaitFor([] { return IsWon(); }, 3)) << "the tap is not heard";
  EXPECT_GT(MovesLeft(), 0) << "the moves left were not all played out";
}

}  // namespace
}  // namespace ember
