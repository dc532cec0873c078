#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/matching/test_board.h"

namespace ember {
namespace {

class CenteredSlotTest : public MatchBoardTest {
 public:
  Vec2i BombCell(Vec2i analysed, std::vector<Vec2i> swapped = {}, bool plainOnly = true) {
    solution = MatchThreeSwapUtils::MatchAnalyze(At(analysed), slots, true);
    if (!solution) return {-2, -2};
    std::vector<Ref<Slot>> lastSwaped;
    for (const Vec2i& cell : swapped) lastSwaped.emplace_back(At(cell));
    const Solution::Condition isPlain = [](const ASlotContent& content) {
      return dynamic_cast<const IDefaultSlotContent*>(&content) != nullptr;
    };
    const Slot* slot = solution->GetCenteredSlot(slots, lastSwaped, plainOnly ? isPlain : Solution::Condition{});
    return slot ? slot->Position : Vec2i{-1, -1};
  }

  SolutionPtr solution;
};

TEST_F(CenteredSlotTest, ASwappedCellOfTheLineWinsOverItsMiddle) {
  Build({"RRRR"});
  EXPECT_EQ(BombCell({0, 0}), (Vec2i{2, 0}));
  EXPECT_EQ(BombCell({0, 0}, {{1, 0}, {1, 1}}), (Vec2i{1, 0}));
  // From an inner cell the middle entry is another cell of the line.
  EXPECT_EQ(BombCell({1, 0}), (Vec2i{3, 0}));
}

TEST_F(CenteredSlotTest, AnLTakesTheCellWhereItsLinesCrossWhenAllOfItIsPlain) {
  Build({"R...R..", "R...R..", "RRRGrRR"});
  // Its middle entry would be the end of the lower line.
  EXPECT_EQ(BombCell({0, 0}), (Vec2i{0, 0}));
  // A special chip at the corner leaves the middle entry.
  EXPECT_EQ(BombCell({4, 0}), (Vec2i{6, 0}));
}

TEST_F(CenteredSlotTest, ASquareTakesItsAnalysedCorner) {
  Build({"RRG", "RRB"});
  EXPECT_EQ(BombCell({1, 1}), (Vec2i{1, 1}));
  EXPECT_TRUE(solution->Square);
}

TEST_F(CenteredSlotTest, AMatchWithoutPlainChipsHasACellOnlyWithoutTheCondition) {
  Build({"rrr"});
  EXPECT_EQ(BombCell({0, 0}), (Vec2i{-1, -1}));
  EXPECT_EQ(BombCell({0, 0}, {}, false), (Vec2i{1, 0}));
}

}  // namespace
}  // namespace ember
