// The goals' counters stand on the paper of their panel, however many goals a level has: a count that reaches onto
// the wooden edge reads as cut off.
#include <string>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/ui/hud/target_counter.h"
#include "puzzle/ui/hud/target_win_elements.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// How far the wood of `kit/panel` reaches in from each side, in layout pixels.
constexpr float kWood = 30;

/// A level that wants so many of the first colours, each goal shown on its own counter.
std::string LevelWanting(int colours) {
  std::string parameters = fmt::format(R"([{{"name": "count", "Float": {}}})", colours);
  for (int colour = 0; colour < colours; ++colour)
    parameters += fmt::format(R"(, {{"name": "count_{}", "Float": 25}})", colour);
  return SmallBoardLevel({"YBGB", "bgyr", "rgyg"}, {},
                         {.goals = fmt::format(R"([{{"prefab": "puzzle/features/goals/color_collection_goal",
                                                     "parameters": {}]}}])",
                                               parameters)});
}

/// Whether the laid-out text of a label lies within the panel's paper.
bool OnThePaper(const UiText& label, const Node& panel) {
  const Rect box = label.GetNode().LocalRect();
  const Rect& bounds = label.Layout().bounds;
  const Rect& area = panel.LocalRect();
  // The layout counts from the box's upper left corner, with y up.
  for (const Vec2& corner : {bounds.min, bounds.max}) {
    const Vec3 local = panel.ToLocal(label.GetNode().ToWorld(Vec3(box.min.x + corner.x, box.max.y + corner.y, 0)));
    if (local.x < area.min.x + kWood || local.x > area.max.x - kWood || local.y < area.min.y + kWood) return false;
  }
  return true;
}

class GoalsPanel : public SmallBoardScene, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Counts, GoalsPanel, testing::Values(1, 2, 3, 4));

TEST_P(GoalsPanel, KeepsEachCountOnItsPaper) {
  Start(LevelWanting(GetParam()));
  Wait(1);
  const Node* panel = Scenes().FindNode("Gameplay/Goals");
  ASSERT_TRUE(panel);
  int counts = 0;
  for (const TargetCounter* counter : panel->GetAllInChildren<TargetCounter>()) {
    const UiText& count = counter->WinElements().Counter();
    EXPECT_EQ(count.text, "25");
    EXPECT_TRUE(OnThePaper(count, *panel)) << "a count reaches onto the wood, one of " << GetParam();
    ++counts;
  }
  EXPECT_EQ(counts, GetParam());
}

}  // namespace
}  // namespace ember
