// Treasures on a played board. The blockers over them are plain chips that the test marks as treasure blockers.
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/goals/free_treasure_goal.h"
#include "puzzle/features/mechanics/treasure_extension.h"
#include "puzzle/features/mechanics/treasure_item_view.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/hud/target_counter.h"
#include "puzzle/ui/hud/target_panel.h"
#include "puzzle/ui/hud/target_win_elements.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// A 2×2 treasure at (1, 1) and a single one at (4, 4).
std::string TreasureLevel() {
  // The value of "Text" is itself JSON inside a JSON string, so its quotes carry backslashes, and
  // the raw literal keeps these as they are.
  const std::string treasures =
      R"({\"Treasures\": [{\"Position\": [1, 1], \"Size\": [2, 2]}, {\"Position\": [4, 4], \"Size\": [1, 1]}]})";
  return SmallBoardLevel({"RGBYR", "gbyrg", "bryrb", "yrgby", "rgbyr"}, "",
                         {.goals = R"([{"prefab": "puzzle/features/goals/free_treasure_goal"}])",
                          .extensions = R"([{"prefab": "puzzle/features/mechanics/treasure_extension",
                                            "parameters": [{"name": "Treasure", "Text": ")" +
                                        treasures + R"("}]}])"});
}

// Starts each test on that level with five marked chips: four cover the whole 2×2 treasure, and
// the one at (0, 4) covers none. The single treasure at (4, 4) is therefore bare from the start.
class TreasureScene : public SmallBoardScene {
 public:
  void SetUp() override {
    Start(TreasureLevel());
    // The mark sits on the chip, not on the cell, so it can only be set once the board has been
    // filled.
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}, {0, 4}})
      At(x, y).Chip()->TreasureBlocker = true;
  }

  TreasureExtension& Extension() const {
    for (const Ref<ALevelExtension>& extension : RunTimeData::SharedInstance()->FieldAssistant->Extensions) {
      if (auto* treasures = extension.As<TreasureExtension>()) return *treasures;
    }
    // Throwing lets the accessor return a reference, and a level without the extension fails here
    // by name.
    throw std::runtime_error("no treasure extension");
  }
  FreeTreasureGoal& Goal() const { return *Session().Goals().front().As<FreeTreasureGoal>(); }
  TargetCounter& Counter() const { return *RunTimeData::SharedInstance()->Info->TargetPanel->Counters.front(); }
  std::string CounterText() const { return Counter().WinElements().counter->text; }

  /// Destroys the chip of a cell and lets its destruction end.
  void Destroy(int x, int y) {
    At(x, y).Hit(HitReason::Explosion, true);
    Wait(0.5);
  }
};

TEST_F(TreasureScene, ATreasureIsFreedWithTheLastBlockerOverItAndFliesToItsCounter) {
  // The views follow the order of the level's list here, so the first one belongs to the 2×2
  // treasure.
  TreasureItemView* picture = Extension().TreasureViews.front().second.Get();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetNode().name, "Treasure_2_2");
  // The mean of two opposite corner cells is the centre of the treasure: between columns 1 and 2,
  // and between rows 1 and 2.
  const Vec3 middle = (At(1, 1).GetNode().Position() + At(2, 2).GetNode().Position()) / 2.0f;
  EXPECT_FLOAT_EQ(picture->GetNode().Position().x, middle.x);
  EXPECT_FLOAT_EQ(picture->GetNode().Position().y, middle.y);
  EXPECT_EQ(CounterText(), "2");

  // Three of the four blockers go, and (2, 1) alone still hides the large treasure.
  Destroy(1, 1);
  Destroy(2, 2);
  Destroy(1, 2);
  // The bare treasure at (4, 4) went with the first blocker.
  EXPECT_EQ(Goal().TreasureState()->TreasureLeft(), 1);
  EXPECT_FALSE(Goal().IsComplete());
  // One treasure is left under one blocker, so destroying that very chip would end the goal, while
  // the unmarked chip at (3, 3) would not.
  EXPECT_TRUE(Goal().CanCompleteNow(*At(2, 1).Chip()));
  EXPECT_FALSE(Goal().CanCompleteNow(*At(3, 3).Chip()));

  // Hit directly, since the half second in Destroy would use up part of the animation timed below;
  // the wait ends as soon as the goal is complete.
  At(2, 1).Hit(HitReason::Explosion, true);
  ASSERT_TRUE(WaitFor([this] { return Goal().IsComplete(); }, 2));
  EXPECT_TRUE(Goal().Scored);
  // The counter follows at the next destroyed content: it still counts the treasure in flight.
  EXPECT_EQ(CounterText(), "1");
  // Just short of the full second of growth, hence the tolerance on the scale.
  Wait(0.98);
  EXPECT_NEAR(picture->GetNode().LocalScale().x, 2, 0.05) << "grown to twice its size in a second";
  EXPECT_TRUE(picture->GetNode().IsActive());
  // About 2.03 seconds since the goal was completed, just past the second spent growing and the
  // second in flight.
  Wait(1.05);
  EXPECT_FALSE(picture->GetNode().IsActive()) << "gone once it reached the counter, a second later";
  EXPECT_TRUE(Counter().WinElements().completeGoalParticle->IsActiveSelf()) << "the last one lands on a 1";
  // This chip hides nothing; its destruction only makes the counter read the goal again.
  Destroy(3, 3);
  EXPECT_TRUE(Counter().IsCompleted());
}

TEST_F(TreasureScene, ABareTreasureWaitsForTheFirstBlockerThatGoes) {
  EXPECT_EQ(Goal().TreasureState()->TreasureLeft(), 2);
  Destroy(3, 3);  // no blocker
  EXPECT_EQ(Goal().TreasureState()->TreasureLeft(), 2);
  // This blocker lies over no treasure, yet its going makes the state look at all cells and find
  // (4, 4) bare.
  Destroy(0, 4);
  EXPECT_EQ(Goal().TreasureState()->TreasureLeft(), 1);
  EXPECT_EQ(Goal().TreasureState()->Cache.front().Item.Size, Vec2i(2, 2));
}

}  // namespace
}  // namespace ember
