// The shuffle of a board without a move.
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

}  // namespace
}  // namespace ember
