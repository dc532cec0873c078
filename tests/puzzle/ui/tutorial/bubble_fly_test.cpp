/*
 * Flies a bubble under the test clock and compares where it is with what its curves and distances
 * give, then checks whether its node outlives the flight. One test samples the middle of the
 * flight and its end, the other only the rest position with killing switched off.
 */
#include "puzzle/ui/tutorial/bubble_fly.h"

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

class RisingBubble : public GameTest {};

TEST_F(RisingBubble, FloatsAlongItsCurvesFromWhereItStartedAndGoesAtTheEnd) {
  Node& node = Node::Create("Bubble");
  node.SetPosition({1, 2, 3});
  BubbleFly& fly = node.Add<BubbleFly>();
  fly.FlyTime = 2;
  fly.XCurve = KeyCurve(std::vector<KeyCurve::Key>{{0, 0}, {1, -1}});
  fly.YCurve = KeyCurve(std::vector<KeyCurve::Key>{{0, 0}, {1, 1}});
  // Outlives the node: once the flight ends, only this may be asked, not `node` or `fly`.
  const Ref<Node> alive = node;

  Wait(1);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(fly.IsPlaying());
  EXPECT_NEAR(node.Position().x, 1 - 0.5f * fly.WidthDistance, 0.5f);
  EXPECT_NEAR(node.Position().y, 2 + 0.5f * fly.UpDistance, 0.3f);
  EXPECT_FLOAT_EQ(node.Position().z, 3);

  Wait(1.5);
  EXPECT_FALSE(alive) << "it is taken away once the flight is over";
}

TEST_F(RisingBubble, StaysAtTheEndOfItsWayWhenItIsNotToBeKilled) {
  Node& node = Node::Create("Bubble");
  BubbleFly& fly = node.Add<BubbleFly>();
  fly.FlyTime = 0.5f;
  fly.KillOnFinish = false;
  fly.YCurve = KeyCurve(std::vector<KeyCurve::Key>{{0, 0}, {1, 1}});
  Wait(1);
  EXPECT_FALSE(fly.IsPlaying());
  EXPECT_FLOAT_EQ(node.Position().y, fly.UpDistance);
}

}  // namespace
}  // namespace ember
