/*
 * Checks, in exact positions and sizes, how the flow layout wraps, how the size limiter cuts and
 * how a list sorts its children. Every test builds its own small interface from inline JSON and
 * reads the nodes under "Hud".
 */
#include "support/game/popup_test.h"
#include "ui/layout/canvas_helpers.h"

namespace ember {
namespace {

class LayoutHelpers : public PopupTest {};

TEST_F(LayoutHelpers, AFlowWrapsUnderItsTallestChildAndALimiterCutsOneSide) {
  StartInterface(R"([
      {"name": "Flow", "size": [300, 400], "behaviours": {"FlowLayoutGroup": {"spacing": [10, 5]}},
       "children": [{"size": [100, 20], "pivot": [0, 1]}, {"size": [150, 40], "pivot": [0, 1]}, {"size": [50, 90], "pivot": [0, 1]}]},
      {"name": "Box", "size": [500, 500], "behaviours": {"RectSizeLimiter": {"maxSize": [0, 200]}}}])");
  // The first two children take 100 + 10 + 150 = 260 of the 300 units. The third would need 260 +
  // 10 + 50 = 320, so it starts a row at 40 + 5 = 45 below the top.
  EXPECT_EQ(Ui("Hud/Flow").Child(1).AnchoredPosition(), Vec2(110, 0));
  EXPECT_EQ(Ui("Hud/Flow").Child(2).AnchoredPosition(), Vec2(0, -45));
  // A maximum of 0 leaves that side alone: the width stays 500 while the height is cut to 200.
  EXPECT_EQ(Ui("Hud/Box").Size(), Vec2(500, 200));
}

// A column at the right edge of the screen starts at its lower right corner and wraps into a column to its left, so
// that nothing runs below its bottom edge.
TEST_F(LayoutHelpers, AFlowFromTheLowerRightWrapsItsColumnsLeftwards) {
  StartInterface(R"([
      {"name": "Flow", "size": [100, 250], "behaviours": {"FlowLayoutGroup": {
         "horizontal": false, "cellSize": [80, 100], "spacing": [20, 10], "alignment": "Bottom", "startCorner": "LowerRight"}},
       "children": [{"size": [80, 100], "pivot": [0, 1]}, {"size": [80, 100], "pivot": [0, 1]},
                    {"size": [80, 100], "pivot": [0, 1]}]}])");
  const Node& flow = Ui("Hud/Flow");
  // The lowest cell's top is 250 - 100 = 150 down and the next is 100 + 10 higher, at 40. A third
  // would rise above the top, so it moves 80 + 20 = 100 to the left, from 10 to -90.
  EXPECT_EQ(flow.Child(0).AnchoredPosition(), Vec2(10, -150));
  EXPECT_EQ(flow.Child(1).AnchoredPosition(), Vec2(10, -40));
  EXPECT_EQ(flow.Child(2).AnchoredPosition(), Vec2(-90, -150));
}

TEST_F(LayoutHelpers, NewChildrenAreSortedByFallingLayer) {
  StartInterface(R"([{"name": "List", "behaviours": {"SortingLayoutController": {}}, "children": [
      {"name": "c", "behaviours": {"SortingLayoutComponent": {"Layer": 1}}},
      {"name": "a", "behaviours": {"SortingLayoutComponent": {"Layer": 6000}}}]}])");
  // The new child has no sorting component and still finds its place, between layers 6000 and 1.
  Node::Create("b", &Ui("Hud/List"));
  Tick();
  std::string order;
  for (const Node* child : Ui("Hud/List").Children()) order += child->name;
  EXPECT_EQ(order, "abc");
}

}  // namespace
}  // namespace ember
