/*
 * Checks how a cell links to its neighbours, holds its layers of content, passes hits down and
 * shows itself. Most tests lay out a grid with MakeGrid, fill cells with Place or Emit and Setup,
 * then act on a Slot and read the state back from the slot, its contents and the manager. Chip and
 * slot refer to each other, so the tests often check both ends after a change. The lifting tests
 * follow pictures as cells go onto an overlay layer and back, including chips that enter or leave
 * in between.
 */
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/graphics/draw_order.h"
#include "engine/graphics/sprite_renderer.h"
#include "puzzle/ui/colors/color_choosers.h"

namespace ember {
namespace {

class Slots : public BoardTest {};

TEST_F(Slots, NeighboursLinkOnlyCellsInPlay) {
  // The middle cell of the bottom row exists but is out of play: All still has it, while AllActive
  // holds 8 of the 9 and GetSlot answers null.
  MakeGrid(3, 3, [](Vec2i p) { return p != Vec2i(1, 0); });
  Slot& corner = At(0, 0);
  EXPECT_EQ(corner[Side::Right], nullptr) << "the cell out of play is unlinked";
  EXPECT_EQ(corner[Side::Top], &At(0, 1));
  EXPECT_EQ(corner[Side::TopRight], &At(1, 1));
  EXPECT_EQ(corner[Side::Left], nullptr);
  EXPECT_TRUE(corner.NearSlot.Has(Side::Null));
  EXPECT_EQ(Manager().GetSlot({1, 0}), nullptr);
  EXPECT_TRUE(Manager().All.Contains({1, 0}));
  EXPECT_EQ(Manager().AllActive.Count(), 8);

  // Links must be mended from both ends, in the cell that returns and in the neighbours that had
  // dropped it.
  At(1, 0).ChangeActive(true, false);
  EXPECT_EQ(corner[Side::Right], &At(1, 0));
  EXPECT_EQ(At(1, 0)[Side::Left], &corner);
  // AllActive keeps the order of insertion, not of position: (1, 0) went in last, so it stands
  // behind (2, 2).
  EXPECT_EQ(Manager().AllActive.begin()->first, Vec2i(0, 0));
  EXPECT_EQ((--Manager().AllActive.end())->first, Vec2i(1, 0)) << "a cell put back into play comes last";

  At(1, 1).ChangeActive(false, false);
  EXPECT_EQ(corner[Side::TopRight], nullptr);
  // The cell taken out also drops its own links, so nothing can be reached through it.
  for (const Side side : SideExtension::AllSides) EXPECT_EQ(At(1, 1)[side], nullptr);
}

TEST_F(Slots, TheCheckerTileIsOnOddCells) {
  MakeGrid(2, 2);
  for (const auto& [position, slot] : Manager().All) {
    // The nodes are assigned before ChangeActive so that it has an overlay to switch. In this grid
    // the overlay ends up on at (1, 0) and (0, 1), and off at (0, 0) and (1, 1).
    slot->View = Node::Create("View", &slot->GetNode());
    slot->ViewOverlay = Node::Create("Overlay", &slot->GetNode());
    slot->ChangeActive(true, false);
    EXPECT_EQ(slot->ViewOverlay->IsActiveSelf(), (position.x + position.y) % 2 == 1);
  }
}

TEST_F(Slots, WritingAChipMovesIt) {
  MakeGrid(2, 1);
  TestChip& chip = Place<TestChip>(0, 0);
  // One write has to change three things: the old cell lets go, the new cell holds the chip and
  // the chip points to the new cell.
  At(1, 0).SetChip(&chip);
  EXPECT_EQ(At(0, 0).Chip(), nullptr);
  EXPECT_EQ(chip.GetSlot(), &At(1, 0));
  // A repeated write must not take the chip for one leaving its old cell, which here is the same
  // cell, and clear it.
  At(1, 0).SetChip(&chip);
  EXPECT_EQ(At(1, 0).Chip(), &chip) << "written twice, it stays";
  EXPECT_EQ(chip.GetSlot(), &At(1, 0));
  At(1, 0).SetChip(nullptr);
  EXPECT_EQ(chip.GetSlot(), nullptr);
  // The last position outlives the link, so a chip without a cell still knows where it was.
  EXPECT_EQ(chip.LastSlotPosition, Vec2i(1, 0));
}

TEST_F(Slots, LayersGiveColourGravityAndTheTopContent) {
  MakeGrid(1, 1);
  Slot& slot = At(0, 0);
  EXPECT_EQ(slot.Color(), ItemColor::Unknown);
  TestChip& chip = Place<TestChip>(0, 0);
  TestCover& cover = Place<TestCover>(0, 0);
  EXPECT_EQ(slot.Color(), ItemColor::Red) << "a colourless cover shows the chip's colour";
  EXPECT_EQ(slot.CurrentContent(), &cover);
  // A cover switches off gravity for the cell, which is why the chip starts to fall only once the
  // cover is detached.
  EXPECT_FALSE(slot.Gravity());
  // The order runs from the top layer down: the cover first, then the chip below it.
  EXPECT_EQ(slot.GetContentInLayersOrder(), (std::vector<ASlotContent*>{&cover, &chip}));

  slot.DetachContent(&cover);
  EXPECT_TRUE(chip.Falling()) << "a chip under a removed cover falls";
  TestLock& lock = Place<TestLock>(0, 0);
  EXPECT_EQ(lock.GetNode().Parent(), &chip.GetNode()) << "a block hangs below the chip";
  // The paint goes to one content only. The lock lies over the chip and has no colour yet, so the
  // chip keeps its red.
  slot.Repaint(ItemColor::Blue);
  EXPECT_EQ(chip.color, ItemColor::Red) << "an uncoloured block takes the paint";
}

TEST_F(Slots, HitsReachTheTopLayer) {
  MakeGrid(1, 1);
  Slot& slot = At(0, 0);
  TestModifier& one = Place<TestModifier>(0, 0);
  TestModifier& two = Place<TestModifier>(0, 0);
  one.score = 1;
  two.score = 2;
  // Place has already attached this modifier, so a second entry would raise the hit below from 1 +
  // 2 = 3 to 4.
  slot.AttachContent(&one);
  EXPECT_EQ(slot.Modifiers.size(), 2U) << "no modifier twice";
  EXPECT_EQ(slot.Hit(HitReason::Matching, false), 3);

  TestChip& chip = Place<TestChip>(0, 0);
  chip.layer = 3;
  // The modifiers would have given 3 points; the chip takes the hit instead and goes from layer 3
  // to 2.
  EXPECT_EQ(slot.Hit(HitReason::Matching, true), 0) << "a chip shields the modifiers";
  EXPECT_EQ(chip.layer, 2) << "and loses one layer, even when told to ignore them";

  // A cover that cannot be hurt still stops the hit, so the chip stays at layer 2 and the press is
  // not released.
  Place<TestCover>(0, 0).canBeHurt = false;
  slot.OnPress();
  slot.Hit(HitReason::Explosion, false);
  EXPECT_EQ(chip.layer, 2) << "the cover shields the chip";
  EXPECT_TRUE(slot.IsPressed) << "and the cell stays pressed";

  slot.ChangeActive(false, false);
  // The cell still holds its contents here, but out of play it gives no score.
  EXPECT_EQ(slot.Hit(HitReason::Matching, false), 0);
}

TEST_F(Slots, ContentsOfSeveralCellsAreReferencedFromEach) {
  MakeGrid(9, 9);
  TestLock& big = Place<TestLock>(3, 5, {2, 2});
  // The given cell is the upper left one. The content spreads to the right and downwards, listed
  // column by column: x = 3 with y = 5 and 4, then x = 4 with the same two rows.
  EXPECT_EQ(big.GetPositions(), (std::vector<Vec2i>{{3, 5}, {3, 4}, {4, 5}, {4, 4}}));
  EXPECT_EQ(At(4, 4).Block.Get(), &big);
  // Four cells refer to the lock, but the lock itself names only its first cell as its slot.
  EXPECT_EQ(big.GetSlot(), &At(3, 5));

  // From (8, 0) a 2 by 2 content would also need (9, 0), (8, -1) and (9, -1), none of which is on
  // a 9 by 9 board.
  TestCover& corner = Place<TestCover>(8, 0, {2, 2});
  EXPECT_EQ(corner.GetPositions(), (std::vector<Vec2i>{{8, 0}})) << "cells beyond the board are skipped";
}

TEST_F(Slots, KillingAContentOfSeveralCellsLeavesEachOfThem) {
  MakeGrid(3, 3);
  TestLock& big = Place<TestLock>(0, 2, {2, 2});
  big.Kill();
  // Any cell that still referred to the lock would point to an object the pool may give to another
  // cell.
  for (const Vec2i& cell : {Vec2i(0, 2), Vec2i(0, 1), Vec2i(1, 2), Vec2i(1, 1)}) {
    EXPECT_FALSE(At(cell.x, cell.y).Block) << cell.x << ", " << cell.y;
  }
  TestLock& again = Place<TestLock>(2, 0);
  // Comparing addresses proves the reuse; without it the next check would say nothing about
  // leftover positions.
  EXPECT_EQ(&again, &big) << "the pool hands it out again";
  EXPECT_EQ(again.GetPositions(), (std::vector<Vec2i>{{2, 0}})) << "without the cells of its last life";
}

TEST_F(Slots, LiftingPutsPicturesOnTheOverlayOnceAndRestoresThem) {
  MakeGrid(1, 1);
  Slot& slot = At(0, 0);
  std::vector<SpriteRenderer*> pictures;
  for (const auto& [layer, order] :
       std::vector<std::pair<const char*, int>>{{"Chips", 0}, {"Chips", 1}, {"Curtains", 2}}) {
    SpriteRenderer& picture = Node::Create("Picture", &slot.GetNode()).Add<SpriteRenderer>();
    picture.sortingLayer = SortingLayer(layer);
    picture.sortingOrder = order;
    pictures.push_back(&picture);
  }
  Node& glow = Node::Create("Glow", &slot.GetNode());
  SpriteRenderer& glowPicture = glow.Add<SpriteRenderer>();
  // This behaviour makes a picture follow the one below it rather than take a place by its own
  // layer and order.
  OverrideLayerModiefer& keepNear = glow.Add<OverrideLayerModiefer>();
  keepNear.NextAfterLower = true;
  keepNear.OverrideOrderIndex = 2;
  slot.SetUpperLayer();
  // If the second call stored the layers again, it would store the overlay's values, and
  // SetDefaultLayer would then leave the pictures lifted.
  slot.SetUpperLayer();
  // That makes 259, above the first chip picture at 256 and still below the second at 261.
  EXPECT_EQ(glowPicture.sortingOrder, 256 + 1 + 2) << "just above the first picture";
  EXPECT_EQ(pictures[0]->sortingLayer.Name(), "UI");
  EXPECT_EQ(pictures[0]->sortingOrder, 256);
  EXPECT_EQ(pictures[1]->sortingOrder, 261);
  EXPECT_EQ(pictures[2]->sortingOrder, 463) << "curtains stay above the chips";

  slot.SetDefaultLayer();
  EXPECT_EQ(pictures[2]->sortingLayer.Name(), "Curtains") << "a second lift is ignored";
  EXPECT_EQ(pictures[2]->sortingOrder, 2);
}

// A lesson lifts cells above its dim layer; chips come into them while it shows, by falling, swapping or being made.
TEST_F(Slots, AChipThatComesIntoALiftedCellShowsAboveItsTileAndGoesBackWithIt) {
  MakeGrid(3, 2);
  const auto picture = [](Node& node, const char* layer) -> SpriteRenderer& {
    SpriteRenderer& drawn = Node::Create("Picture", &node).Add<SpriteRenderer>();
    drawn.sortingLayer = SortingLayer(layer);
    return drawn;
  };
  std::array<SpriteRenderer*, 3> tiles{};
  for (int x = 0; x < 3; ++x) tiles[x] = &picture(At(x, 0).GetNode(), "slots");
  const auto chipWithPicture = [&](int x, int y) -> std::pair<TestChip*, SpriteRenderer*> {
    TestChip& chip = Emit<TestChip>();
    // The picture is added before Setup puts the chip into its cell, so that it is already there
    // when a lifted cell takes the chip in.
    SpriteRenderer& drawn = picture(chip.GetNode(), "Chips");
    chip.Setup(At(x, y), {1, 1});
    return {&chip, &drawn};
  };
  const auto [fromAbove, fromAbovePicture] = chipWithPicture(0, 1);
  const auto [swapped, swappedPicture] = chipWithPicture(1, 0);
  // Only the middle cell holds a chip at this point; the outer two are lifted with nothing but
  // their tiles.
  At(0, 0).SetUpperLayer();
  At(1, 0).SetUpperLayer();
  At(2, 0).SetUpperLayer();

  // The first chip comes from a cell that was never lifted, the second from one lifted cell to
  // another. That empties (1, 0), where the third chip is then made.
  At(0, 0).SetChip(fromAbove);
  At(2, 0).SetChip(swapped);
  const auto [made, madePicture] = chipWithPicture(1, 0);
  for (const auto& [x, chipPicture] :
       std::vector<std::pair<int, SpriteRenderer*>>{{0, fromAbovePicture}, {2, swappedPicture}, {1, madePicture}}) {
    // Being on the overlay is not enough: a chip drawn below the tile of its own cell would be
    // hidden by it.
    EXPECT_GT(DrawOrder::Of(*chipPicture), DrawOrder::Of(*tiles[x])) << "in the cell " << x;
  }

  // The cells were lifted before these chips came in, so lowering them must cover what they hold
  // now, not only what they held when lifted.
  for (int x = 0; x < 3; ++x) At(x, 0).SetDefaultLayer();
  for (const SpriteRenderer* chipPicture : {fromAbovePicture, swappedPicture, madePicture}) {
    EXPECT_EQ(chipPicture->sortingLayer.Name(), "Chips");
    EXPECT_EQ(chipPicture->sortingOrder, 0);
  }
}

// The lesson goes on while chips leave its lifted cells; what leaves must not show above the dim layer elsewhere.
TEST_F(Slots, AChipThatLeavesALiftedCellGoesBackUnderTheOverlayUnlessItComesIntoAnother) {
  MakeGrid(4, 2);
  const auto picture = [](Node& node, const char* layer) -> SpriteRenderer& {
    SpriteRenderer& drawn = Node::Create("Picture", &node).Add<SpriteRenderer>();
    drawn.sortingLayer = SortingLayer(layer);
    return drawn;
  };
  // Indexed as tiles[x][y], with the lower row at y = 0.
  std::array<std::array<SpriteRenderer*, 2>, 4> tiles{};
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) tiles[x][y] = &picture(At(x, y).GetNode(), "slots");
  }
  const auto chipWithPicture = [&](int x, int y) -> std::pair<TestChip*, SpriteRenderer*> {
    TestChip& chip = Emit<TestChip>();
    SpriteRenderer& drawn = picture(chip.GetNode(), "Chips");
    chip.Setup(At(x, y), {1, 1});
    return {&chip, &drawn};
  };
  const auto [fallsOut, fallsOutPicture] = chipWithPicture(0, 1);
  const auto [fallsOn, fallsOnPicture] = chipWithPicture(1, 1);
  const auto [swappedDown, swappedDownPicture] = chipWithPicture(2, 1);
  const auto [swappedUp, swappedUpPicture] = chipWithPicture(2, 0);
  const auto [destroyed, destroyedPicture] = chipWithPicture(3, 1);
  // The whole upper row is lifted, and in the lower row only (1, 0). Each column then plays one
  // case: out of the lift, on to another lifted cell, a swap across its edge, and destruction
  // inside it.
  for (int x = 0; x < 4; ++x) At(x, 1).SetUpperLayer();
  At(1, 0).SetUpperLayer();

  // From a lifted cell to an unlifted one, so the chip has to come down.
  At(0, 0).SetChip(fallsOut);
  // Both cells are lifted, so the chip has to end up above the tile of the new one.
  At(1, 0).SetChip(fallsOn);
  // As a swap writes them: the first cell's chip has forgotten its cell before the second is written.
  At(2, 1).SetChip(swappedUp);
  At(2, 0).SetChip(swappedDown);
  // The chip goes while its cell stays lifted, so its picture must get its own layer back without
  // the help of SetDefaultLayer.
  destroyed->EndDestroyingNow();

  for (const SpriteRenderer* lowered : {fallsOutPicture, swappedDownPicture, destroyedPicture}) {
    EXPECT_EQ(lowered->sortingLayer.Name(), "Chips");
    EXPECT_EQ(lowered->sortingOrder, 0);
  }
  EXPECT_GT(DrawOrder::Of(*fallsOnPicture), DrawOrder::Of(*tiles[1][0])) << "into another lifted cell";
  EXPECT_GT(DrawOrder::Of(*swappedUpPicture), DrawOrder::Of(*tiles[2][1])) << "swapped into a lifted cell";
  EXPECT_EQ(tiles[0][1]->sortingLayer.Name(), "UI") << "the cell stays lifted";

  // Only now are the cells lowered. The two chips that stayed up must return to their first layer,
  // although one was lifted in another cell and one came up from below.
  for (int x = 0; x < 4; ++x) At(x, 1).SetDefaultLayer();
  At(1, 0).SetDefaultLayer();
  for (const SpriteRenderer* chipPicture : {fallsOnPicture, swappedUpPicture}) {
    EXPECT_EQ(chipPicture->sortingLayer.Name(), "Chips");
    EXPECT_EQ(chipPicture->sortingOrder, 0);
  }
  // Tiles never changed cells, so this checks that the traffic of chips did not disturb what the
  // cells had stored for them.
  for (const auto& column : tiles) {
    for (const SpriteRenderer* tile : column) EXPECT_EQ(tile->sortingLayer.Name(), "slots");
  }
}

TEST_F(Slots, TheDialogueNamesTheCellsThatMayBeTouched) {
  MakeGrid(3, 3);
  // With no list set, cells may be touched freely. A list limits touch to its cells, and an empty
  // list therefore allows none, which is not the same as having no list.
  EXPECT_TRUE(Slot::IsInteractive(At(2, 2)));
  *Slot::interactive = std::vector<Vec2i>{{2, 2}};
  EXPECT_TRUE(Slot::IsInteractive(At(2, 2)));
  EXPECT_FALSE(Slot::IsInteractive(At(0, 0)));
  *Slot::interactive = std::vector<Vec2i>{};
  EXPECT_FALSE(Slot::IsInteractive(At(2, 2)));
}

TEST_F(Slots, TheManagerCountsByTheCellsColour) {
  MakeGrid(3, 1);
  EXPECT_EQ(Manager().Count<AChip>(), 0);
  Place<TestChip>(0, 0);
  Place<TestChip>(1, 0).color = ItemColor::Blue;
  Place<TestChip>(2, 0);
  // The chip stays in its cell, so Count still finds two red chips, at x = 0 and x = 2, while
  // CountActive finds only the one at x = 0.
  At(2, 0).ChangeActive(false, false);
  EXPECT_EQ(Manager().Count<TestChip>(ItemColor::Red), 2);
  EXPECT_EQ(Manager().CountActive<TestChip>(ItemColor::Red), 1);
  EXPECT_EQ(Manager().GetColoredChips<TestChip>(ItemColor::Blue).size(), 1U);
  // Cells out of play count here too, which is why the result is 3 and not 2.
  EXPECT_EQ(Manager().CountBonus(), 3) << "every chip that is not a plain one";

  Manager().BlockAllSlotsForTutor(true);
  Manager().UnblockForTutorThisColumn(2);
  EXPECT_TRUE(At(1, 0).IsBlockedByTutor);
  EXPECT_FALSE(At(2, 0).IsBlockedByTutor) << "out of play too";
}

TEST_F(Slots, TheShippedCellShowsItsTilesAndLightsUp) {
  Node& node = TemplateRef<>("puzzle/board/Slot").Instantiate();
  Slot& slot = node.Require<Slot>();
  // The position is set before the cell is registered, since it is also the key in All and decides
  // about the overlay tile.
  slot.Position = {1, 0};
  Manager().All.Set(slot.Position, slot);
  Manager().InitializeAll();
  slot.Initialize();
  slot.ChangeActive(true, false);
  EXPECT_TRUE(node.At("View").IsActiveSelf());
  EXPECT_TRUE(node.At("View/Overlay").IsActiveSelf()) << "(1, 0) is an odd cell";
  TestChip& chip = Place<TestChip>(1, 0);
  chip.color = ItemColor::Green;
  slot.Highlight();
  // The light is checked after a wait both ways, while the selection further down must show at
  // once.
  Wait(0.3);
  EXPECT_TRUE(node.At("Highlight").IsActive());
  slot.Unlight();
  Wait(0.3);
  EXPECT_FALSE(node.At("Highlight").IsActive());
  slot.Select();
  EXPECT_TRUE(node.At("Select").IsActiveSelf());

  // Alone in play, the cell is ringed by its four middles and four outer bends.
  slot.ApplyBorders();
  for (const char* shown :
       {"Left", "Right", "Top", "Bottom", "OuterLeftTop", "OuterRightTop", "OuterRightBottom", "OuterLeftBottom"}) {
    EXPECT_TRUE(node.At(std::string("Borders/") + shown).IsActiveSelf()) << shown;
  }
  // Bends inwards need neighbouring cells, and this cell has none.
  for (const char* hidden : {"LeftUpper", "TopRight", "InnerLeftTop", "InnerRightBottom"}) {
    EXPECT_FALSE(node.At(std::string("Borders/") + hidden).IsActiveSelf()) << hidden;
  }
}

}  // namespace
}  // namespace ember
