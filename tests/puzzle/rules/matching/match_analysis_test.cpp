/*
 * Checks what the analysis of a single cell reports: the cells of the match and their order, the
 * line and square flags, the counts, and the touching chips of the same colour. Boards are written
 * as rows with y = 0 at the bottom, and a null result means that the cell is in no match.
 */
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/matching/test_board.h"

namespace ember {
namespace {

using testing::ElementsAre;

class MatchAnalysisTest : public MatchBoardTest {
 public:
  SolutionPtr Analyze(Vec2i position, bool squares = true) {
    return MatchThreeSwapUtils::MatchAnalyze(At(position), slots, squares);
  }
};

TEST_F(MatchAnalysisTest, ALineIsFoundFromEachOfItsCellsWithTheAnalysedCellFirst) {
  Build({"RRRG"});
  const SolutionPtr middle = Analyze({1, 0});
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->Count, 3);
  EXPECT_EQ(middle->Potential, 3);
  EXPECT_EQ(middle->HCount, 2);
  EXPECT_TRUE(middle->Horizontal);
  EXPECT_FALSE(middle->Vertical);
  EXPECT_EQ(middle->Color, ItemColor::Red);
  // The analysed cell comes first, then the cells to its right, then those to its left.
  EXPECT_THAT(CellsOf(middle->Contents), ElementsAre(Vec2i{1, 0}, Vec2i{2, 0}, Vec2i{0, 0}));

  EXPECT_THAT(CellsOf(Analyze({0, 0})->Contents), ElementsAre(Vec2i{0, 0}, Vec2i{1, 0}, Vec2i{2, 0}));
  EXPECT_FALSE(Analyze({3, 0}));
}

TEST_F(MatchAnalysisTest, TheCrossingOfTwoLinesIsNoSquareAndTakesTouchingChipsAlong) {
  // The cells (0, 0), (1, 0), (0, 1) and (1, 1) would also form a square, but the crossing lines
  // take precedence. They hold 3 + 3 - 1 = 5 cells, and the chip at (1, 1) raises the potential to
  // 6.
  Build({"R..", "RR.", "RRR"});
  const SolutionPtr corner = Analyze({0, 0});
  ASSERT_TRUE(corner);
  EXPECT_TRUE(corner->Horizontal);
  EXPECT_TRUE(corner->Vertical);
  EXPECT_FALSE(corner->Square);
  EXPECT_EQ(corner->Count, 5);
  EXPECT_THAT(CellsOf(corner->Adjacencies), ElementsAre(Vec2i{1, 1}));
  EXPECT_EQ(corner->Potential, 6);
}

TEST_F(MatchAnalysisTest, SquaresCountWhereNoTwoLinesCross) {
  // A lone square analysed at its corner, with a touching chip of its colour.
  Build({"RRR", "RRG"});
  const SolutionPtr square = Analyze({0, 0});
  ASSERT_TRUE(square);
  EXPECT_TRUE(square->Square);
  EXPECT_FALSE(square->Horizontal);
  EXPECT_FALSE(square->Vertical);
  EXPECT_EQ(square->HCount, 0);
  EXPECT_EQ(square->VCount, 0);
  EXPECT_EQ(square->Count, 4);
  EXPECT_THAT(CellsOf(square->Contents), ElementsAre(Vec2i{0, 0}, Vec2i{1, 0}, Vec2i{1, 1}, Vec2i{0, 1}));
  EXPECT_THAT(CellsOf(square->Adjacencies), ElementsAre(Vec2i{2, 1}));
  // Through this corner there are just two reds across and two up, so without squares nothing is
  // left to match.
  EXPECT_FALSE(Analyze({0, 0}, false));
}

TEST_F(MatchAnalysisTest, ALineOfThreeGivesWayToSquaresThatMayShareACell) {
  // Two high and three wide, from the top middle: both lower squares, which share the cell below.
  Build({"RRR", "RRR"});
  const SolutionPtr top = Analyze({1, 1});
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->Square);
  EXPECT_FALSE(top->Horizontal);
  // One analysed cell and three more for each square make 7. The cell (1, 0) is listed twice, so
  // the count exceeds the six distinct cells.
  EXPECT_EQ(top->Count, 7);
  EXPECT_THAT(CellsOf(top->Contents),
              ElementsAre(Vec2i{1, 1}, Vec2i{0, 1}, Vec2i{0, 0}, Vec2i{1, 0}, Vec2i{1, 0}, Vec2i{2, 0}, Vec2i{2, 1}));
}

TEST_F(MatchAnalysisTest, AUniversalChipTakesTheBetterOfItsNeighboursColours) {
  // With the reds the universal chip makes a line of 3, with the blues one of 4, so blue wins. The
  // colour belongs to the result alone, and the chip itself stays universal.
  Build({"RRUBBB"});
  const SolutionPtr universal = Analyze({2, 0});
  ASSERT_TRUE(universal);
  EXPECT_EQ(universal->Color, ItemColor::Blue);
  EXPECT_EQ(universal->Count, 4);
  EXPECT_EQ(ContentAt({2, 0})->Colored()->Color(), ItemColor::Universal);
}

TEST_F(MatchAnalysisTest, AUniversalChipWithoutColouredNeighboursMatchesNothing) {
  Build({"U.b"});
  EXPECT_FALSE(Analyze({0, 0}));
  EXPECT_FALSE(Analyze({1, 0}));
  EXPECT_FALSE(Analyze({2, 0}));
}

}  // namespace
}  // namespace ember
