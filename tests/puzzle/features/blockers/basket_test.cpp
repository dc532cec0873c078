/*
 * Checks the basket blocker, which fills two by two cells, gives up one of its four nails per hit
 * and breaks at the fifth. BasketTest places it on a bare grid of three by three and hits it
 * through its slots or through matched chips beside it. BasketScene plays a whole level with a
 * basket goal, where nails and the basket's picture fly to the counter. There the goal's numbers
 * lag behind the board, so the tests wait for them rather than read them at once.
 */
#include "puzzle/features/blockers/basket.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "engine/graphics/sprite_renderer.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/features/blockers/item_flying_to_goal.h"
#include "puzzle/features/goals/basket_goal.h"
#include "puzzle/ui/effects/collection_effect.h"
#include "puzzle/ui/hud/target_counter.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

class BasketTest : public BoardTest {
 public:
  BasketTest() {
    // The nail is listed as well as the basket, because placing a basket brings out four nails.
    // Both have to be in the list before Initialize runs.
    for (const char* name : {"puzzle/features/blockers/basket", "puzzle/features/blockers/nail"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(name), ""});
    }
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    MakeGrid(3, 3);
  }

  // Goes by active nodes, so a nail that has been put away is not counted even if its object still
  // exists.
  int LiveNails() const {
    return Registry().Count<Nail>([](const Nail& nail) { return nail.GetNode().IsActive(); });
  }
};

TEST_F(BasketTest, ItLetsEachOfItsNailsGoAndBreaksAtTheHitAfterTheLast) {
  Basket& basket = Place<Basket>(0, 2);
  // Placed by its top left cell: from {0, 2} it reaches one column to the right and one row down,
  // and all four slots refer to the same block.
  EXPECT_EQ(basket.GetPositions(), (std::vector<Vec2i>{{0, 2}, {0, 1}, {1, 2}, {1, 1}}));
  for (const Vec2i& cell : basket.GetPositions()) EXPECT_EQ(At(cell.x, cell.y).Block.Get(), &basket);
  ASSERT_EQ(basket.GetCount(), 4);
  EXPECT_EQ(LiveNails(), 4);
  for (int hit = 1; hit <= 4; ++hit) {
    // Any of its cells takes the hit.
    EXPECT_EQ(At(1, 1).Hit(HitReason::Explosion, false), 1);
    EXPECT_EQ(basket.GetCount(), 4 - hit);
  }
  EXPECT_EQ(LiveNails(), 0) << "without a basket goal the nails are simply taken away";
  // The fourth hit takes the last nail but leaves the empty basket standing; it needs one more hit
  // to break.
  EXPECT_FALSE(basket.IsDestroying());
  At(0, 2).Hit(HitReason::Explosion, false);
  // Breaking takes time, and the basket returns to the pool and frees its cells when that is over.
  Wait(1);
  EXPECT_TRUE(basket.FreeInPool);
  for (const Vec2i& cell : {Vec2i{0, 2}, Vec2i{0, 1}, Vec2i{1, 2}, Vec2i{1, 1}}) {
    EXPECT_EQ(At(cell.x, cell.y).Block.Get(), nullptr);
  }
}

TEST_F(BasketTest, EveryMatchedChipBesideItHitsItButNotAChipOutsideTheMatch) {
  Basket& basket = Place<Basket>(0, 2);
  // The basket covers x 0 to 1 and y 1 to 2, so two of these cells touch its right side and one
  // its lower side: 4 - 3 = 1.
  for (const Vec2i& cell : {Vec2i{2, 2}, Vec2i{2, 1}, Vec2i{0, 0}}) {
    Place<TestChip>(cell.x, cell.y).Hit(HitReason::Matching, false);
  }
  Tick(3);
  EXPECT_EQ(basket.GetCount(), 1) << "three matched chips beside it in one move";
  // {2, 0} meets the basket only at a corner. {1, 0} lies directly below it, but its chip goes by
  // explosion and not by a match.
  Place<TestChip>(2, 0).Hit(HitReason::Matching, false);
  Place<TestChip>(1, 0).Hit(HitReason::Explosion, false);
  Tick(3);
  EXPECT_EQ(basket.GetCount(), 1) << "not diagonally, and not from an explosion beside it";
}

TEST_F(BasketTest, APooledBasketComesBackFull) {
  Basket& basket = Place<Basket>(0, 2);
  // One nail is lost before the basket is put away, so a full count later must come from a reset.
  At(0, 2).Hit(HitReason::Explosion, false);
  basket.Kill();
  Basket& again = Place<Basket>(0, 2);
  // Makes sure that the pool handed out the same object; with a new one the checks below would
  // prove nothing.
  ASSERT_EQ(&again, &basket);
  EXPECT_EQ(again.GetCount(), 4);
  EXPECT_EQ(LiveNails(), 4);
}

class BasketScene : public SmallBoardScene {
 public:
  // "B" marks the top left cell of the basket, and the three "_" around it leave room for its
  // other cells.
  BasketScene() {
    Start(SmallBoardLevel(
        {"B_rgb", "__gby", "rrgyr", "ybryb", "gybgy"}, R"("B": [{"name": "Basket", "type": "Block"}])",
        {.goals =
             R"([{"prefab": "puzzle/features/goals/basket_goal", "parameters": [{"name": "count", "Float": 4}]}])"}));
  }

  Basket& TheBasket() const { return static_cast<Basket&>(*At(0, 4).Block); }
};

TEST_F(BasketScene, NailsFlyToTheCounterAndTheGoalIsMetWhenTheBasketIsGone) {
  BasketGoal& goal = Goal<BasketGoal>();
  EXPECT_EQ(goal.NailsLeft(), 4);
  EXPECT_FALSE(goal.IsComplete());
  // Three reds in the row under the basket: two of them touch it, and what falls after may touch it again.
  SwapAndSettle({2, 1}, Side::Top);
  // The swap lines up reds at {0, 2}, {1, 2} and {2, 2}. The first two lie under the basket's
  // cells {0, 3} and {1, 3}, so at most 4 - 2 = 2 nails stay. The real number is kept because
  // later matches may take more.
  const int left = TheBasket().GetCount();
  EXPECT_LE(left, 2);
  ASSERT_TRUE(WaitFor([&goal, left] { return goal.NailsLeft() == left; }, 5)) << "each nail counts as it lands";
  EXPECT_TRUE(goal.Scored);

  while (TheBasket().GetCount() > 0) At(1, 3).HitAndScore(HitReason::Explosion, false);
  ASSERT_TRUE(WaitFor([&goal] { return goal.NailsLeft() == 0; }, 5));
  EXPECT_FALSE(goal.IsComplete()) << "the empty basket is still there";
  // With no nails left, the remaining one is the basket itself.
  EXPECT_EQ(goal.Count(), 1);
  At(0, 4).HitAndScore(HitReason::Explosion, false);
  const SpriteRef picture("blockers/basket_icon");
  // Looks for a flight in use that carries the basket's picture. Pooled flights are skipped, since
  // they may still hold an icon from earlier.
  const auto basketFlying = [&picture] {
    return Registry().Contains<CollectionEffect>([&picture](const CollectionEffect& flight) {
      return !flight.FreeInPool && flight.Icon && flight.Icon->sprite == picture;
    });
  };
  ASSERT_TRUE(WaitFor(basketFlying, 1)) << "the broken basket's picture flies to the counter";
  EXPECT_TRUE(goal.IsComplete()) << "met as the last basket breaks, before its picture lands";
  // Completion and the shown count part here: the goal is already met, while the count stays at 1
  // until the picture lands.
  EXPECT_EQ(goal.Count(), 1);
  ASSERT_TRUE(WaitFor([] { return !At(0, 4).Block; }, 5));
  ASSERT_TRUE(WaitFor([&goal] { return goal.Count() == 0; }, 5)) << "and is counted as it lands";
  EXPECT_TRUE(goal.IsComplete());
  EXPECT_EQ(goal.NailsLeft(), 0) << "the basket itself is no nail";
  EXPECT_EQ(Registry().Count<Nail>([](const Nail& nail) { return !nail.FreeInPool; }), 0)
      << "every landed nail went back to the pool";
}

}  // namespace
}  // namespace ember
