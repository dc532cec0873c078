/*
 * Checks a hat block that sends out a candy on each hit and never breaks, together with the goal
 * that collects three of them. The hat announces a candy through ItemFlyToTarget, counted in sent,
 * and the goal answers with a flight, counted by Flights, as long as it still needs one. The two
 * numbers therefore part once the goal is met.
 */
#include "puzzle/features/blockers/magic_hat.h"

#include <gtest/gtest.h>

#include "puzzle/board/project.h"
#include "puzzle/features/blockers/item_flying_to_goal.h"
#include "puzzle/features/goals/magic_hat_goal.h"
#include "puzzle/ui/effects/collection_effect.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

class MagicHatScene : public SmallBoardScene {
 public:
  MagicHatScene() {
    Start(SmallBoardLevel(
        {"gbrgb", "byHby", "rrgyr", "ybryb", "gybgy"}, R"("H": [{"name": "MagicHat", "type": "Block"}])",
        {.goals =
             R"([{"prefab": "puzzle/features/goals/magic_hat_goal", "parameters": [{"name": "count", "Float": 3}]}])"}));
    Project::ItemFlyToTarget->Add(&_listening, [this](ALiveContent&) { ++sent; });
  }

  // The H of the second row from the top, which is y = 3 in a board of five rows. The cast is
  // unchecked and relies on the hat staying there.
  MagicHat& Hat() const { return static_cast<MagicHat&>(*At(2, 3).Block); }
  int Flights() const { return Registry().Count<CollectionEffect>(); }

  int sent = 0;

 private:
  Lifetime _listening;
};

TEST_F(MagicHatScene, EveryHitSendsACandyTheHatNeverBreaksAndTheGoalCountsWhatLands) {
  MagicHatGoal& goal = Goal<MagicHatGoal>();
  EXPECT_FALSE(goal.CanBePlacedOnTheField());
  EXPECT_EQ(goal.EvaluateContent(Hat()), 100) << "the hat is what an airplane should hit";
  for (int hit = 0; hit < 2; ++hit) EXPECT_EQ(At(2, 3).Hit(HitReason::Explosion, false), 1);
  EXPECT_EQ(sent, 2);
  EXPECT_EQ(Flights(), 2);
  // Two of three candies are on their way and none has to have landed: the goal's value for the
  // hat already rises from 100 to 120.
  EXPECT_EQ(goal.EvaluateContent(Hat()), 120) << "one more candy would do";
  ASSERT_TRUE(WaitFor([&goal] { return goal.CandiesLeft() == 1; }, 5));
  EXPECT_TRUE(goal.Scored);
  EXPECT_FALSE(Hat().completed);

  At(2, 3).Hit(HitReason::Explosion, false);
  // Candies in flight count towards completion, but the hat is marked completed only after the
  // last has landed.
  EXPECT_TRUE(goal.IsComplete()) << "met while the last candy flies";
  ASSERT_TRUE(WaitFor([this] { return Hat().completed; }, 5)) << "the goal tells the hats when the last one lands";
  EXPECT_EQ(goal.CandiesLeft(), 0);

  const int flying = Flights();
  At(2, 3).Hit(HitReason::Explosion, false);
  EXPECT_EQ(sent, 4) << "the hat still sends its candy";
  EXPECT_EQ(Flights(), flying) << "and the goal flies none";
  EXPECT_EQ(goal.CandiesLeft(), 0);
  EXPECT_EQ(goal.EvaluateContent(Hat()), 0);
  EXPECT_EQ(At(2, 3).Block.Get(), &Hat()) << "it never breaks";
}

TEST_F(MagicHatScene, AMatchBesideItSendsOneCandyAMove) {
  // Three reds in the row under the hat, one of them beside it.
  SwapAndSettle({2, 1}, Side::Top);
  EXPECT_GE(sent, 1);
  EXPECT_LE(sent, 2) << "at most one from the move and one from what fell after";
}

}  // namespace
}  // namespace ember
