/*
 * Checks that a glass modifier loses one layer for each chip destroyed in its cell and goes back
 * to the pool after the last. The tests lay a glass in cell (0, 0), destroy a chip placed over it,
 * then read the layer count, the visible pane and the number of break effects. The visible pane
 * has the index of the layer count minus one, as long as such a pane exists.
 */
#include "puzzle/features/blockers/glass.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/ui/effects/particle_effect.h"

namespace ember {
namespace {

class GlassTest : public BoardTest {
 public:
  GlassTest() {
    for (const char* name :
         {"puzzle/features/blockers/glass", "puzzle/features/blockers/effects/glass_break",
          "puzzle/features/goals/glass_goal", "puzzle/features/goals/stone_goal",
          "puzzle/features/goals/color_collection_goal", "puzzle/features/goals/free_treasure_goal"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(name), ""});
    }
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    // Two cells: the glass lies in (0, 0), and (1, 0) serves as the neighbour whose chip must not
    // affect it.
    MakeGrid(2, 1);
  }

  Glass& Lay(int layers) {
    Glass& glass = Place<Glass>(0, 0);
    SlotContent info("Glass", SlotContent::Type::Modifier);
    info["layer"].SetInt(layers);
    glass.ApplyContentSettings(At(0, 0), info);
    return glass;
  }

  /// The index of the one pane shown, or -1.
  static int Shown(const Glass& glass) {
    int shown = -1;
    for (std::size_t i = 0; i < glass.States.size(); ++i) {
      if (glass.States[i]->IsActiveSelf()) {
        // A second active pane fails the test but does not stop the loop, so the highest active
        // index is returned.
        EXPECT_EQ(shown, -1) << "two panes at once";
        shown = static_cast<int>(i);
      }
    }
    return shown;
  }

  /// A chip above the glass is destroyed, for whatever reason.
  void BreakChipAbove(HitReason reason = HitReason::Matching) {
    // The chip itself is hit, not the cell, so the glass has to learn of it by listening.
    Place<TestChip>(0, 0).Hit(reason, false);
    Tick(3);
  }

  int Bursts() const { return Registry().Count<ParticleEffect>(); }
};

TEST_F(GlassTest, EachChipDestroyedAboveBreaksOneLayerUntilTheGlassIsGone) {
  Glass& glass = Lay(2);
  EXPECT_EQ(Shown(glass), 1);
  BreakChipAbove();
  EXPECT_EQ(glass.Layer(), 1);
  EXPECT_EQ(Shown(glass), 0);
  EXPECT_EQ(Bursts(), 1);
  BreakChipAbove(HitReason::Explosion);
  Wait(0.15f);
  EXPECT_EQ(Bursts(), 2) << "the last break plays its own";
  Wait(1);
  EXPECT_TRUE(At(0, 0).Modifiers.empty()) << "the glass is gone from its cell";
  EXPECT_TRUE(glass.FreeInPool);
}

TEST_F(GlassTest, AChipDestroyedNextToTheGlassLeavesIt) {
  Glass& glass = Lay(2);
  Place<TestChip>(1, 0).Hit(HitReason::Matching, false);
  Tick(3);
  EXPECT_EQ(glass.Layer(), 2);
}

TEST_F(GlassTest, AnEmptyCellHitDirectlyBreaksItsGlass) {
  Glass& glass = Lay(3);
  // No chip was placed, so the hit reaches the glass through the cell. The layer is gone at once,
  // without a frame passing.
  At(0, 0).Hit(HitReason::Explosion, false);
  EXPECT_EQ(glass.Layer(), 2);
  EXPECT_EQ(Shown(glass), 1);
}

TEST_F(GlassTest, MoreLayersThanPanesShowNoneUntilEnoughHaveBroken) {
  Glass& glass = Lay(5);
  EXPECT_EQ(Shown(glass), -1);
  BreakChipAbove();
  EXPECT_EQ(Shown(glass), -1);
  BreakChipAbove();
  // Five layers less two breaks leave three, the first count with a pane of its own, index 2.
  EXPECT_EQ(glass.Layer(), 3);
  EXPECT_EQ(Shown(glass), 2);
}

TEST_F(GlassTest, FewerThanOneLayerIsOneWithAWarning) {
  for (const int layers : {0, -2}) {
    Glass& glass = Lay(layers);
    EXPECT_EQ(glass.Layer(), 1) << layers;
    EXPECT_EQ(Shown(glass), 0) << layers;
    // Frees the cell before the next round lays another glass in it.
    glass.Kill();
  }
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(GlassTest, ABreakWithoutItsEffectStillShowsTheNextPane) {
  Glass& glass = Lay(3);
  // Only the effect at index 0 is left, and the break from three layers to two does not use that
  // one.
  glass.Effects.resize(1);
  BreakChipAbove();
  EXPECT_EQ(Shown(glass), 1);
  EXPECT_EQ(Bursts(), 0);
}

TEST_F(GlassTest, APooledGlassListensOnlyInItsNewLife) {
  Glass& glass = Lay(2);
  glass.Kill();
  BreakChipAbove();
  EXPECT_EQ(glass.Layer(), 2) << "killed, it heard nothing";
  Glass& again = Lay(2);
  // The case means something only if the pool hands back the same object; a listener left from its
  // first life would then take a second layer.
  ASSERT_EQ(&again, &glass);
  BreakChipAbove();
  EXPECT_EQ(again.Layer(), 1) << "one layer for one chip: its old listener is gone";
}

TEST_F(GlassTest, OnlyAGoalThatCollectsGlassLetsItOntoTheBoard) {
  const Glass& glass = Lay(1);
  for (const auto& [goal, fits] :
       {std::pair{"GlassGoal", true}, std::pair{"StoneGoal", false}, std::pair{"ColorCollectionGoal", false}}) {
    EXPECT_EQ(glass.IsCompatibleWithGoal(*Catalogue().Emit<ALevelGoal>(goal)), fits) << goal;
  }
}

}  // namespace
}  // namespace ember
