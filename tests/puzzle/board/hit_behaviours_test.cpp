/*
 * Checks what wears down a stone chip: the destruction of neighbouring chips, filtered by the
 * reason for the hit and by where the neighbour stands. Each test starts from a new 3 by 3 grid
 * with a three-layer stone in its centre, destroys something beside it and reads the layers left.
 * The last test sets the layers from level data instead and looks at the sprite.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/graphics/sprite_renderer.h"
#include "puzzle/board/contents/stone_chip.h"
#include "puzzle/board/level/slot_settings.h"

namespace ember {
namespace {

class HitBehaviours : public BoardTest {
 public:
  // A reference has to be bound in the initialiser, so the grid is built there too; `BoardTest` is
  // already constructed by then.
  HitBehaviours() : stone(PlaceStone()) {}

  StoneChip& PlaceStone() {
    MakeGrid(3, 3);
    StoneChip& placed = Place<StoneChip>(1, 1);
    placed.SetLayer(3);
    return placed;
  }

  /// A chip at (x, y) is destroyed for `reason`, and its destruction gets under way.
  void DestroyChipAt(int x, int y, HitReason reason) {
    Place<TestChip>(x, y).Hit(reason, false);
    Tick(3);
  }

  StoneChip& stone;
};

TEST_F(HitBehaviours, AStoneFeelsMatchesAndRiddlesOnItsStraightSidesOnly) {
  DestroyChipAt(1, 2, HitReason::Matching);
  EXPECT_EQ(stone.Layer(), 2);
  DestroyChipAt(0, 0, HitReason::Matching);
  EXPECT_EQ(stone.Layer(), 2) << "not diagonally";
  DestroyChipAt(2, 1, HitReason::Explosion);
  EXPECT_EQ(stone.Layer(), 2) << "a stone does not feel explosions";
  DestroyChipAt(1, 0, HitReason::Riddle);
  EXPECT_EQ(stone.Layer(), 1);
}

TEST_F(HitBehaviours, StonesDoNotHurtEachOtherAndACoverShieldsThem) {
  StoneChip& neighbour = Place<StoneChip>(0, 1);
  neighbour.Hit(HitReason::Matching, true);
  Tick(3);
  EXPECT_EQ(stone.Layer(), 3);

  // The match at (1, 2) took a layer in the first test; with a cover on the stone's own cell it
  // takes none.
  Place<TestCover>(1, 1);
  DestroyChipAt(1, 2, HitReason::Matching);
  EXPECT_EQ(stone.Layer(), 3);
}

TEST_F(HitBehaviours, AKilledStoneStopsListening) {
  stone.Kill();
  DestroyChipAt(1, 2, HitReason::Matching);
  EXPECT_EQ(stone.Layer(), 3);
}

TEST_F(HitBehaviours, AStoneShowsItsLayersAndSurvivesTooManyInTheLevel) {
  // The same stone is set up again each time, so 5 after 2 must give 5 layers, not 7.
  const auto authored = [&](float layers) {
    SlotContent info("StoneChip", SlotContent::Type::Chip);
    info["layer"].Float = layers;
    stone.ApplyContentSettings(At(1, 1), info);
    return std::string(stone.GetNode().Require<SpriteRenderer>().sprite.Name());
  };
  EXPECT_EQ(authored(0), "chips/red") << "no layers means one";
  EXPECT_EQ(stone.Layer(), 1);
  EXPECT_EQ(authored(2), "chips/green");
  EXPECT_EQ(authored(5), "chips/green") << "more layers than pictures shows the thickest";
  EXPECT_EQ(stone.Layer(), 5);
  EXPECT_TRUE(TakeErrors().empty()) << "a warning, not an error";
}

}  // namespace
}  // namespace ember
