/*
 * Checks the search for possible moves: what it finds, what each move is worth, and that the board
 * is the same afterwards. Boards are built from letters, the search fills a queue with the best
 * move on top, and tests read the queue back. One group of tests changes a single thing on the
 * board and expects the recorded search inputs to differ. Another compares the search with a plain
 * trial of swaps, which serves as the reference.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <utility>

#include "puzzle/rules/matching/comparers.h"
#include "puzzle/rules/matching/match_three_swap_utils.h"
#include "puzzle/rules/matching/test_board.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class MoveSearchTest : public MatchBoardTest {
 public:
  // The queue outlives a single search, so a test that searches several times clears it in
  // between.
  MoveSearchTest() : moves(20, MoveComparer{}) {}

  void Search(const std::vector<BombMix>& mixes = {}) { MatchThreeSwapUtils::FindMoves(moves, slots, mixes, true); }

  // Follows the queue's own index order. Where the worths differ, the tests compare them without
  // regard to order.
  std::vector<int> Worths() const {
    std::vector<int> worths;
    for (int i = 0; i < moves.Count(); ++i) worths.push_back(moves[i].Potential);
    return worths;
  }

  PriorityQueue<Move> moves;
};

TEST_F(MoveSearchTest, ABoardWhereNoSwapMatchesHasNoMove) {
  Build({"RG", "GR"});
  Search();
  EXPECT_EQ(moves.Count(), 0);
}

TEST_F(MoveSearchTest, TheBestMoveCarriesItsLargerMatchAndLeavesTheBoardAsItWas) {
  // Swapping the red at (2, 0) with the green at (2, 1) gives RRRRR above and BGGGB below.
  Build({"RRGRR", "BGRGB"});
  Search();
  ASSERT_GT(moves.Count(), 0);
  const Move& best = moves.Top();
  EXPECT_EQ(best.From, (Vec2i{2, 0}));
  EXPECT_EQ(best.To, (Vec2i{2, 1}));
  // Five across above, three across below: the five counts, a thousand for each of its chips.
  EXPECT_EQ(best.Solution->Count, 5);
  EXPECT_EQ(best.Potential, 5000);
  EXPECT_EQ(ContentAt({2, 0})->Colored()->Color(), ItemColor::Red);
  EXPECT_EQ(ContentAt({2, 1})->Colored()->Color(), ItemColor::Green);
  // The chip's link back to its slot has to be restored too, not just the slot's link to the chip.
  EXPECT_EQ(ContentAt({2, 1})->GetSlot(), At({2, 1}));
}

TEST_F(MoveSearchTest, BombsAreWorthTenForEachWayToSetThemOff) {
  // Its double tap, once for each axis, and its swap to the right.
  Build({"bG"});
  Search();
  EXPECT_THAT(Worths(), ElementsAre(10, 10, 10));
  EXPECT_EQ(moves[1].To, (Vec2i{1, 0}));
}

TEST_F(MoveSearchTest, ABombSwapThatAlsoMakesAMatchIsFoundTwice) {
  // The bomb at (0, 0) has two double taps and two swaps, which gives the four tens. Its swap
  // upwards brings the red down beside the two others, and that line of three is worth 3.
  Build({"R..", "bRR"});
  Search();
  // Double taps and swaps of the bomb, and the line that its swap upwards makes below.
  EXPECT_THAT(Worths(), UnorderedElementsAre(10, 10, 10, 10, 3));
}

TEST_F(MoveSearchTest, AListedPairIsAMixWorthAThousandAndNotTestedForMatches) {
  // The board also offers a plain line: the red at (2, 1) can go down beside the two reds. The mix
  // has to stand above it.
  Build({"bbR", "RRG"});
  Search({{"Bomb", "BigExplosionMix", "Bomb"}});
  ASSERT_GT(moves.Count(), 0);
  const Move& mix = moves.Top();
  EXPECT_EQ(mix.Potential, 1000);
  EXPECT_THAT(CellsOf(mix.Solution->Contents), ElementsAre(Vec2i{0, 1}, Vec2i{1, 1}));
}

// The letters "b" and "r" put chips named Bomb and Special next to each other. The fourth case has
// the right row in second place, so the lookup must not stop at the first row.
TEST_F(MoveSearchTest, APairIsAMixOnlyWhereOneRowNamesBothItsChipsInEitherOrder) {
  struct Case {
    std::vector<BombMix> mixes;
    bool isMix;
  };
  const std::vector<Case> cases{
      {{}, false},
      {{{"Bomb", "CrossMix", "Special"}}, true},
      {{{"Special", "CrossMix", "Bomb"}}, true},
      {{{"SimpleChip", "CrossMix", "SimpleChip"}, {"Special", "CrossMix", "Bomb"}}, true},
      // Both names are in the table, but no row pairs them.
      {{{"Bomb", "CrossMix", "Bomb"}, {"Special", "CrossMix", "Special"}}, false},
      {{{"Bomb", "CrossMix", "SimpleChip"}, {"SimpleChip", "CrossMix", "Special"}}, false},
  };
  Build({"br"});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    moves.Clear();
    Search(cases[i].mixes);
    const std::vector<int> worths = Worths();
    // Exactly one entry of 1000 is wanted, so the pair may not be reported once from either side.
    EXPECT_EQ(std::ranges::count(worths, 1000), cases[i].isMix ? 1 : 0) << "case " << i;
  }
}

/// A swap as its two cells' coordinates, so that sets of swaps compare and print plainly.
using CellPair = std::array<int, 4>;

/// The swaps that make a match, found by trying every chip with each neighbour that is empty or of another colour.
std::set<CellPair> MatchingSwapsByTrial(SlotManager& slots) {
  std::set<CellPair> found;
  for (const auto& [position, slotRef] : slots.AllActive) {
    Slot& slot = *slotRef;
    for (const Side axis : MatchThreeSwapUtils::analyzeAxises) {
      Slot* neighbour = slot[axis];
      // A swap needs a chip in the cell it starts from, while the neighbour may be empty.
      if (!neighbour || !slot.Chip()) continue;
      const AChip* other = neighbour->Chip();
      // Exchanging two chips of one colour leaves the pattern of colours as it was, so such a pair
      // is no new match.
      if (other && slot.Chip()->Colored()->Color() == other->Colored()->Color()) continue;
      // The key keeps the direction from slot to neighbour. The search has to record its moves in
      // the same direction for the two sets to be equal.
      const Move move{slot.Position, neighbour->Position, 0, nullptr};
      MatchThreeSwapUtils::MakeSwap(slots, move);
      // Either chip can complete a match where it lands, so both cells are analysed. The answer is
      // taken before the swap is undone.
      const bool matches = MatchThreeSwapUtils::MatchAnalyze(&slot, slots, true) ||
                           MatchThreeSwapUtils::MatchAnalyze(neighbour, slots, true);
      // The same swap a second time puts both chips back. Without it, later trials would run on an
      // altered board.
      MatchThreeSwapUtils::MakeSwap(slots, move);
      if (matches) found.insert({move.From.x, move.From.y, move.To.x, move.To.y});
    }
  }
  return found;
}

struct SearchedBoard {
  const char* what;
  std::vector<std::string_view> rows;

  // GoogleTest finds this by argument lookup and prints the description; otherwise a failing case
  // would show the raw bytes of the struct.
  friend void PrintTo(const SearchedBoard& board, std::ostream* out) { *out << board.what; }
};

// A named change to the board, applied between two readings of the search inputs.
struct BoardChange {
  const char* what;
  std::function<void(MoveSearchTest&)> make;

  friend void PrintTo(const BoardChange& change, std::ostream* out) { *out << change.what; }
};

class SearchInputsShowChange : public MoveSearchTest, public testing::WithParamInterface<BoardChange> {};

// The rule searches again only when what the search reads has changed, so each change that could alter a move must
// show in the inputs, and a board that the search leaves as it was must read the same.
TEST_P(SearchInputsShowChange, AfterTheChangeOnly) {
  // The changes below address cells of this board, for instance the bomb at (3, 0) and the red
  // chip at (0, 1), so altering it means checking their coordinates.
  Build({"RGRb", "GRBb"});
  std::vector<std::uintptr_t> before;
  std::vector<std::uintptr_t> after;
  MatchThreeSwapUtils::ReadSearchInputs(slots, before);
  Search();
  MatchThreeSwapUtils::ReadSearchInputs(slots, after);
  EXPECT_EQ(after, before) << "the search puts back what it tries";
  GetParam().make(*this);
  MatchThreeSwapUtils::ReadSearchInputs(slots, after);
  EXPECT_NE(after, before);
}

// The cell must exist. The result is null for an empty cell, and the changes use it unchecked, so
// they may only name filled cells.
AChip* ChipAt(MoveSearchTest& test, Vec2i cell) { return test.At(cell)->Chip(); }

INSTANTIATE_TEST_SUITE_P(
    Changes, SearchInputsShowChange,
    testing::Values(BoardChange{"a chip's colour",
                                [](MoveSearchTest& test) {
                                  dynamic_cast<IColored*>(ChipAt(test, {0, 1}))->SetColor(ItemColor::Blue);
                                }},
                    BoardChange{"a chip that can no longer be matched",
                                [](MoveSearchTest& test) {
                                  ChipAt(test, {1, 1})->CanBeMatched = false;
                                }},
                    BoardChange{"two chips exchanged in the model",
                                [](MoveSearchTest& test) {
                                  MatchThreeSwapUtils::MakeSwap(test.slots, Move{{0, 0}, {1, 0}, 0, nullptr});
                                }},
                    BoardChange{"a chip replaced by a new one of the same colour",
                                [](MoveSearchTest& test) {
                                  Slot& cell = *test.At({0, 1});
                                  AChip* old = cell.Chip();
                                  // The old chip leaves the model before its node is destroyed, so
                                  // the slot does not go on pointing to it.
                                  cell.SetChipInModel(nullptr);
                                  old->GetNode().Destroy();
                                  cell.SetChipInModel(
                                      &Node::Create("SimpleChip", &cell.GetNode()).Add<PlainTestChip>());
                                }},
                    BoardChange{"a chip gone from its cell",
                                [](MoveSearchTest& test) {
                                  test.At({2, 0})->SetChipInModel(nullptr);
                                }},
                    BoardChange{"a cell out of play",
                                [](MoveSearchTest& test) {
                                  // The chip stays in the cell and just the flag changes, so
                                  // reading the chips alone would miss this.
                                  test.At({2, 1})->IsActiveSlot = false;
                                }},
                    BoardChange{"a bomb no longer set off by a swap",
                                [](MoveSearchTest& test) {
                                  dynamic_cast<SwapTestBomb*>(ChipAt(test, {3, 0}))->bySwap = false;
                                }},
                    BoardChange{"a bomb no longer set off by a double tap", [](MoveSearchTest& test) {
                                  dynamic_cast<SwapTestBomb*>(ChipAt(test, {3, 0}))->byDoubleTap = false;
                                }}));

class MoveSearchAgreesWithTrial : public MoveSearchTest, public testing::WithParamInterface<SearchedBoard> {};

// The search passes over swaps that plainly cannot match; it must still find every swap that does.
TEST_P(MoveSearchAgreesWithTrial, FindsEverySwapThatMakesAMatch) {
  // These boards hold no bombs. A bomb's swap enters the queue without making a match, which would
  // add pairs that the trial does not know.
  Build(GetParam().rows);
  const std::set<CellPair> expected = MatchingSwapsByTrial(slots);
  Search();
  std::set<CellPair> found;
  for (int i = 0; i < moves.Count(); ++i) {
    const Move& move = moves[i];
    found.insert({move.From.x, move.From.y, move.To.x, move.To.y});
  }
  EXPECT_EQ(found, expected) << GetParam().what;
  // Two empty sets would agree without proving anything, so each board must offer at least one
  // matching swap.
  EXPECT_FALSE(expected.empty()) << GetParam().what;
}

// In the second board, exchanging (1, 0) and (2, 0) fills the lower left square with red. In the
// fourth, the red at (4, 2) steps left to join the two at (1, 2) and (2, 2). In the last, the red
// at (2, 1) rises into the empty cell and closes a line of four.
INSTANTIATE_TEST_SUITE_P(
    Boards, MoveSearchAgreesWithTrial,
    testing::Values(SearchedBoard{"lines made by either chip, across and up", {"RGBY", "GRYB", "RBRG", "YRBY"}},
                    SearchedBoard{"a square completed by a swap", {"BYBY", "RRYB", "RGRY"}},
                    SearchedBoard{"universal chips beside and in the swap", {"RUBG", "GRUB", "BGRY", "YBGR"}},
                    SearchedBoard{"a line reached only through its far end", {"GRRBR", "BYGYB", "YBPBY"}},
                    SearchedBoard{"an empty cell beside the lines", {"RR.R", "GBRG", "BGBY"}}));

}  // namespace
}  // namespace ember
