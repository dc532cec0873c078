#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/sprite_renderer.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/rules/pipeline/deep_level_edges.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// Five wide and nine high, of which the window shows four rows, the top ones at the start. The swap of (2, 6) with
/// (3, 6) lines up three reds in row 6, above the window's height; `crates` puts a red crate "K" in the window below
/// them and another one out of sight, so that the window moves down once the first has gone.
std::string DeepBoard(bool crates) {
  const std::vector<std::string> rows{
      "gybgy", "bgyrb", "rrgry", crates ? "ybKgb" : "ybrgb", "gybyg", crates ? "bgKrb" : "bgyrb",
      "ygbgy", "rbybr", "gybyg",
  };
  return SmallBoardLevel(rows,
                         R"("K": [{"name": "CrateBlock", "type": "Block", "parameters": [{"name": "layer", "Float": 1},
                                                                        {"name": "color", "ItemColor": "Red"}]}])",
                         {.goals = crates ? R"([{"prefab": "puzzle/features/goals/crate_goal"}])" : "",
                          .fields = R"(, "deep": true, "deepHeight": 9, "fieldSize": [5, 4])"});
}

class DeepLevel : public SmallBoardScene {
 protected:
  static DeepLevelEdges& Edges() {
    const std::vector<DeepLevelEdges*> all = Hub().RuntimeContentManager->GetAll<DeepLevelEdges>();
    EXPECT_EQ(all.size(), 1u);
    return *all.front();
  }
  /// The rows of the board that the edges stand at, and how many rows the veil beyond each of them shades.
  struct Marks {
    float top = 0;
    float bottom = 0;
    float veiledAbove = 0;
    float veiledBelow = 0;

    friend bool operator==(const Marks&, const Marks&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Marks& marks) {
      return out << "top " << marks.top << " with " << marks.veiledAbove << " rows veiled, bottom " << marks.bottom
                 << " with " << marks.veiledBelow;
    }
  };
  /// The rows from the edge to the far end of its veil, or none for a hidden one.
  static float VeiledRows(const Node& veil) {
    if (!veil.IsActiveSelf()) return 0;
    const SpriteRenderer& picture = veil.Require<SpriteRenderer>();
    return std::abs(veil.LocalPosition().y) + picture.size.y / 2;
  }
  static Marks Read() {
    DeepLevelEdges& edges = Edges();
    return {edges.top->LocalPosition().y, edges.bottom->LocalPosition().y, VeiledRows(*edges.topVeil),
            VeiledRows(*edges.bottomVeil)};
  }
};

TEST_F(DeepLevel, ChipsAboveTheWindowsHeightFallIntoTheCellsThatAMatchEmptied) {
  Start(DeepBoard(false));
  SwapAndSettle({2, 6}, Side::Right);
  for (int x = 0; x < 3; ++x) {
    ASSERT_NE(At(x, 6).Chip(), nullptr) << x << ": the chips of row 7 fell into row 6";
    EXPECT_EQ(At(x, 8).Chip(), nullptr) << x << ": nothing refills the top row";
  }
  EXPECT_EQ(At(0, 6).Chip()->Colored()->Color(), ItemColor::Blue);
  EXPECT_EQ(At(2, 7).Chip()->Colored()->Color(), ItemColor::Blue) << "the top row's chips fell one row too";
}

TEST_F(DeepLevel, EdgesStandAmongTheCellsAtTheWindowAndFollowItDown) {
  Start(DeepBoard(true));
  ASSERT_EQ(Session().DeepIndex, 5);
  EXPECT_EQ(Edges().GetNode().Parent(), Hub().FieldAssistant->SceneFolder.Get()) << "wherever the board is placed";
  EXPECT_EQ(Read(), (Marks{9, 5, 0, 5})) << "no rows above the window, five below it";

  SwapAndSettle({2, 6}, Side::Right);
  ASSERT_EQ(Session().DeepIndex, 1);
  Wait(1);
  EXPECT_EQ(Read(), (Marks{5, 1, 4, 1})) << "four rows above the window now, one below";
}

}  // namespace
}  // namespace ember
