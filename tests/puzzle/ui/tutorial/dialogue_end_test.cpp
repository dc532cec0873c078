// A lesson that ends while the player's swap is under way leaves the swap its turn.
#include <gtest/gtest.h>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

/// The ticks between the start of the swap and the end of the lesson.
class DialogueEnd : public SmallBoardScene, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(Ticks, DialogueEnd, testing::Range(1, 11));

TEST_P(DialogueEnd, DuringASwapLeavesTheSwapItsTurn) {
  // The lowest row becomes three reds when its last two chips trade places; nothing else matches.
  Start(SmallBoardLevel({"YBGB", "bgyg", "rrgr"}, {},
                        {.extensions = R"([{"prefab": "puzzle/tutorial/Dialogue", "parameters": [{"name": "actions",
                          "Text": "<dialogue><ActionDialog text_token=\"mix_make\" focused=\"0\"/></dialogue>"}]}])"}));
  Dialogue* dialogue = RunTimeData::SharedInstance()->RuntimeContentManager->Find<Dialogue>();
  ASSERT_TRUE(WaitFor([dialogue] { return dialogue->IsPlaying(); }, 10));
  const AChip* red = At(0, 0).Chip();

  // What acts after a move acts once the move's turn is over.
  bool lineStoodAfterTheMove = false;
  Lifetime listening;
  Project::OnBeforeWaitingNextMove->Add(&listening, [&] { lineStoodAfterTheMove = At(0, 0).Chip() == red; });
  Rule().SwapByPlayer(&At(2, 0), Side::Right);
  for (int tick = 0; tick < GetParam(); ++tick) Tick();
  ASSERT_TRUE(Rule().IsSwapping());
  dialogue->Kill();
  ASSERT_TRUE(WaitFor([] { return !Rule().IsSwapping(); }, 3));
  Settle();
  Settle();
  EXPECT_EQ(Session().MovesMade, 1);
  EXPECT_NE(At(0, 0).Chip(), red) << "the line of the swap was matched";
  EXPECT_FALSE(lineStoodAfterTheMove);
}

}  // namespace
}  // namespace ember
