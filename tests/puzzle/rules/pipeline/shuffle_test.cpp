// The shuffle of a board without a move.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

class Shuffle : public SmallBoardScene {};

TEST_F(Shuffle, PutsEveryChipIntoExactlyOneCell) {
  // Each row is the one below moved by a cell: no swap makes a line, so the board is shuffled as it is built.
  Start(SmallBoardLevel({"RGBYR", "gbyrg", "byrgb", "yrgby", "rgbyr"}), SmallBoardScene::Shuffle::Expected);
  Rule().Shuffle(true, 50);
  const std::vector<SimpleChip*> chips = RunTimeData::SharedInstance()->RuntimeContentManager->GetAll<SimpleChip>();
  EXPECT_EQ(chips.size(), 25u);
  for (const SimpleChip* chip : chips) {
    ASSERT_NE(chip->GetSlot(), nullptr);
    EXPECT_EQ(chip->GetSlot()->Chip(), chip) << chip->IdOnTheField();
  }
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) EXPECT_NE(At(x, y).Chip(), nullptr) << x << ", " << y;
  }
}

TEST_F(Shuffle, ABoardLeftWithoutAMoveIsShuffledIntoOneAtNoCost) {
  // The one move lines up three blues in the top row; nothing refills it, and what is left has no move.
  Start(SmallBoardLevel({"bgbbg", "ggrry", "ybbry", "yrygg"}));
  SwapAndSettle({0, 3}, Side::Right);

  EXPECT_EQ(MovesLeft(), 19) << "only the swap cost a move";
  EXPECT_TRUE(Rule().IsThereAnyMoves());
  const auto letter = [](const Slot& cell) {
    switch (cell.Chip() ? cell.Color() : ItemColor::Unknown) {
      case ItemColor::Red:
        return 'r';
      case ItemColor::Green:
        return 'g';
      case ItemColor::Blue:
        return 'b';
      case ItemColor::Yellow:
        return 'y';
      default:
        return '_';
    }
  };
  std::string board;
  for (int y = 3; y >= 0; --y) {
    for (int x = 0; x < 5; ++x) board += letter(At(x, y));
  }
  EXPECT_EQ(std::ranges::count(board, '_'), 3);
  EXPECT_EQ(board.substr(1, 3), "___") << "nothing fills the top row";
  EXPECT_NE(board,
            "g___g"
            "ggrry"
            "ybbry"
            "yrygg")
      << "the board was shuffled";
}

}  // namespace
}  // namespace ember
