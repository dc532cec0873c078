/*
 * Checks curtains, covers that hang along a line of cells from an anchor and draw back one cell
 * for each hit. Hang() sets a curtain up from a cell record on a five by five grid full of chips.
 * The tests hit covered cells or chips beside them and compare Covered(), read from the slots,
 * with the curtain's own state. The sections, sorting bands and reuse from the pool are checked on
 * the same curtains.
 */
#include "puzzle/features/blockers/curtain.h"

#include <gtest/gtest.h>

#include "../../board/board_fixture.h"
#include "engine/graphics/sprite_renderer.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/slot_settings.h"

namespace ember {
namespace {

class CurtainTest : public BoardTest {
 public:
  CurtainTest() {
    for (const char* name : {"puzzle/features/blockers/curtain", "puzzle/features/blockers/curtain_extension"}) {
      Catalogue().AllItems.push_back({TemplateRef<>(name), ""});
    }
    Catalogue().Initialize();
    Hub().FieldAssistant = &Node::Create("Field").Add<FieldAssistant>();
    MakeGrid(5, 5);
    for (const auto& [position, slot] : Manager().All) Place<TestChip>(position.x, position.y);
  }

  /// A curtain hung as board building hangs it, from its cell record.
  Curtain& Hang(Vec2i anchor, Vec2i size, int side = 0) {
    // Emitted and not placed, since Setup() is what ties the curtain to its cells. It runs before
    // the content settings, as both take the anchor's slot.
    Curtain& curtain = Emit<Curtain>();
    SlotContent info("Curtain", SlotContent::Type::Cover);
    info.SetRectangularSize(size);
    // A side of 0 leaves the parameter out, so the direction comes from the size alone.
    if (side != 0) info[Curtain::DirectionParam].SetInt(side);
    curtain.Setup(At(anchor.x, anchor.y), info.RectangularSize());
    curtain.ApplyContentSettings(At(anchor.x, anchor.y), info);
    return curtain;
  }

  // Cells come in the order of the slot map. The tests therefore compare the list itself only when
  // one cell is left, and otherwise just its size.
  std::vector<Vec2i> Covered(const Curtain& curtain) const {
    std::vector<Vec2i> cells;
    for (const auto& [position, slot] : Manager().All) {
      if (slot->Cover.Get() == &curtain) cells.push_back(position);
    }
    return cells;
  }
};

// The sign of `size` gives the direction: positive x is right, negative left, positive y down and
// negative up. From (2, 2), {1, 3} covers (2, 2), (2, 1) and (2, 0).
struct Line {
  Vec2i size;
  Side direction;
  /// The cells uncovered by the first hit, then by the second.
  Vec2i firstFreed;
  Vec2i secondFreed;
};

TEST_F(CurtainTest, EachHitUncoversTheFarEndOfItsLine) {
  const Vec2i anchor{2, 2};
  for (const Line& line : {Line{{3, 1}, Side::Right, {4, 2}, {3, 2}}, Line{{-3, 1}, Side::Left, {0, 2}, {1, 2}},
                           Line{{1, 3}, Side::Bottom, {2, 0}, {2, 1}}, Line{{1, -3}, Side::Top, {2, 4}, {2, 3}}}) {
    // The same anchor serves all four lines, so each curtain must be gone before the next is hung.
    Curtain& curtain = Hang(anchor, line.size);
    SCOPED_TRACE(static_cast<int>(line.direction));
    EXPECT_EQ(curtain.Direction(), line.direction);
    EXPECT_EQ(curtain.CurrentState(), 3);
    EXPECT_EQ(Covered(curtain).size(), 3u);

    // The hit lands on the anchor, yet the far end is uncovered: for {3, 1} that is (4, 2), and
    // (3, 2) goes next.
    EXPECT_EQ(At(anchor.x, anchor.y).Hit(HitReason::Explosion, false), 1);
    EXPECT_EQ(At(line.firstFreed.x, line.firstFreed.y).Cover.Get(), nullptr);
    EXPECT_EQ(Covered(curtain).size(), 2u);
    // A hit on any covered cell pulls the same curtain.
    const Vec2i middle = line.secondFreed;
    At(middle.x, middle.y).Hit(HitReason::Explosion, false);
    EXPECT_EQ(Covered(curtain), std::vector<Vec2i>{anchor});
    EXPECT_EQ(curtain.GetPositions(), std::vector<Vec2i>{anchor});

    At(anchor.x, anchor.y).Hit(HitReason::Explosion, false);
    Wait(1);
    EXPECT_TRUE(Covered(curtain).empty()) << "the third hit destroys it";
    EXPECT_TRUE(curtain.FreeInPool);
  }
}

TEST_F(CurtainTest, AOneCellCurtainHangsTowardsItsSideAndGoesAtTheFirstHit) {
  // A single cell has no direction of its own, so the side given in the record decides.
  Curtain& curtain = Hang({1, 1}, {1, 1}, static_cast<int>(Side::Left));
  EXPECT_EQ(curtain.Direction(), Side::Left);
  EXPECT_EQ(curtain.CurrentState(), 1);
  At(1, 1).Hit(HitReason::Matching, false);
  Wait(1);
  EXPECT_EQ(At(1, 1).Cover.Get(), nullptr);
}

TEST_F(CurtainTest, BadLinesAreMadeIntoLinesWithAWarning) {
  // A side that is not straight hangs downwards; a rectangle becomes its first row; a line longer than nine is nine.
  EXPECT_EQ(Hang({0, 0}, {1, 1}, static_cast<int>(Side::TopLeft)).Direction(), Side::Bottom);
  // Two rows of two are cut to one row, which covers (0, 4) and (1, 4).
  Curtain& rectangle = Hang({0, 4}, {2, 2});
  EXPECT_EQ(rectangle.RectangularSize(), Vec2i(2, 1));
  EXPECT_EQ(Covered(rectangle).size(), 2u);
  // A width of zero still gives a curtain of one cell.
  Curtain& zero = Hang({4, 0}, {0, 1});
  EXPECT_EQ(zero.CurrentState(), 1);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CurtainTest, MatchedChipsBesideItEachPullAndASectionSlidesOutOfSight) {
  // Covers x = 3 down to 0 in the top row, and the far end is x = 0. The chips below are hit from
  // x = 1 to x = 3, so each is still under the curtain as it shrinks. From right to left, the last
  // would find its cell already uncovered.
  Curtain& curtain = Hang({3, 4}, {-4, 1});
  // Copied before the pulls, because the curtain's own list changes as sections go. Index 0 slides
  // away first and index 3 is the hem.
  const std::vector<Ref<Node>> hanging = curtain.HangingSections();
  ASSERT_EQ(hanging.size(), 4u);
  // Three chips of one match below the curtain, each still beside it when its turn comes.
  for (int x = 1; x < 4; ++x) At(x, 3).Chip()->Hit(HitReason::Matching, false);
  Tick(3);
  // Three pulls take the four sections to one.
  EXPECT_EQ(curtain.CurrentState(), 1) << "no limit of one pull a move";
  Wait(1);
  EXPECT_FALSE(hanging[0]->IsActiveSelf()) << "the first section slid past the rod";
  EXPECT_TRUE(hanging[3]->IsActiveSelf());
  EXPECT_FLOAT_EQ(hanging[3]->LocalPosition().y, 0) << "the hem is at the anchor";
}

TEST_F(CurtainTest, EachCurtainGetsItsOwnSortingBandAndTheNextBoardStartsAgain) {
  Curtain& first = Hang({0, 0}, {2, 1});
  Curtain& second = Hang({0, 2}, {2, 1});
  const auto band = [](const Curtain& curtain) {
    return curtain.GetNode().Find("Main/Mask")->Require<SpriteMask>().range->backOrder;
  };
  EXPECT_EQ(band(first), 0);
  // Bands lie three orders apart, and the second curtain's section S9 is drawn at 3 + 1 = 4.
  EXPECT_EQ(band(second), 3);
  EXPECT_EQ(second.GetNode().Find("Main/Sections/S9")->Require<SpriteRenderer>().sortingOrder, 4);

  auto& extension = *Catalogue().Emit<CurtainExtension>("CurtainExtension");
  // Ending the extension resets the numbering, so the next curtain starts at 0 although two others
  // still hang.
  extension.Kill();
  EXPECT_EQ(band(Hang({3, 0}, {1, 2})), 0);
}

TEST_F(CurtainTest, APooledCurtainHangsAllItsSectionsAgain) {
  // A one cell curtain goes to the pool first, so the sections it did not need have to come back
  // for a line of five.
  Curtain& curtain = Hang({0, 0}, {1, 1});
  curtain.Kill();
  Curtain& again = Hang({0, 4}, {5, 1});
  ASSERT_EQ(&again, &curtain);
  EXPECT_EQ(again.HangingSections().size(), 5u);
}

}  // namespace
}  // namespace ember
