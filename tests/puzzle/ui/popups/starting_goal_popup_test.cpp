#include "puzzle/ui/popups/starting_goal_popup.h"

#include "engine/widgets/canvas_group.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/ui/hud/target_panel.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

/// How much of the node a picture shows, after the canvas groups around it.
float SeenAlpha(const Node& node) {
  float alpha = 1;
  for (const Node* at = &node; at; at = at->Parent()) {
    const CanvasGroup* group = at->Get<CanvasGroup>();
    if (group && group->IsRunning()) alpha *= group->alpha;
  }
  return alpha;
}

class LevelDisplay : public TownTest {};

// The display takes the place of the goals. Its counters fill themselves in on the tick after it is shown, so a
// picture of it on that first tick would show no moves and an empty goals panel.
TEST_F(LevelDisplay, IsFirstSeenWithItsMovesAndGoalsFilledIn) {
  EnterTown();
  contexts().StartMatch3();
  ASSERT_TRUE(WaitFor([] { return Scenes().FindNode("Gameplay/Moves") != nullptr; }, 30));

  const Node& moves = *Scenes().FindNode("Gameplay/Moves");
  const auto shownMoves = [] { return Scenes().FindNode("Gameplay/Moves/Count")->Require<UiText>().text; };
  const auto shownGoals = [] {
    return Scenes().FindNode("Gameplay/Goals/Targets")->Require<TargetPanel>().Counters.size();
  };
  std::vector<std::tuple<float, std::string, std::size_t>> pictures;
  for (int tick = 0; tick < 3; ++tick, Tick()) pictures.emplace_back(SeenAlpha(moves), shownMoves(), shownGoals());

  ASSERT_GT(std::get<0>(pictures.back()), 0) << "the display stays hidden";
  ASSERT_GT(std::get<2>(pictures.back()), 0);
  for (const auto& [alpha, movesText, goals] : pictures) {
    if (alpha == 0) continue;
    EXPECT_EQ(movesText, shownMoves());
    EXPECT_EQ(goals, shownGoals());
  }
}

}  // namespace
}  // namespace ember
