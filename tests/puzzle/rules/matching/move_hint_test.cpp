/*
 * Checks when the idle hint appears on a board: once after the delay, late while a dialogue is
 * open, and not at all after a tutorial or without a move. Starting the hint arms one wait, and
 * the wait advances only as frames tick and the hint is updated, which the idle helper does in
 * turn.
 */
#include "puzzle/rules/matching/move_hint.h"

#include "../../board/board_fixture.h"
#include "puzzle/board/project.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/match3_info_analytics.h"

namespace ember {
namespace {

class MoveHintTest : public BoardTest {
 public:
  MoveHintTest() : rule(Node::Create("Rule").Add<MatchThreeSwapRule>()), hint(rule) {}

  /// One move: the green chip at the lower right goes up, the red one above it comes down into the red line.
  void BoardWithAMove() {
    MakeGrid(3, 2);
    for (const auto& [x, y, color] : {std::tuple{0, 0, ItemColor::Red},
                                      {1, 0, ItemColor::Red},
                                      {2, 0, ItemColor::Green},
                                      {0, 1, ItemColor::Green},
                                      {1, 1, ItemColor::Green},
                                      {2, 1, ItemColor::Red}}) {
      Place<TestChip>(x, y).color = color;
    }
  }

  /// Lets the wait run for `seconds`, as the level rule does, frame by frame.
  void Idle(double seconds) {
    // Ends on the first frame at or past the target, so the wait can run slightly over. The tests
    // keep well clear of the delay for that reason.
    const double end = GameTime::Now() + seconds;
    while (GameTime::Now() < end) {
      Tick();
      hint.Update();
    }
  }

  // The tests compare this with fixed numbers, so the shared count has to be zero when a test
  // begins.
  static int Hints() { return Match3InfoAnalytics::Get()._hintCount; }

  MatchThreeSwapRule& rule;
  MoveHint hint;
};

TEST_F(MoveHintTest, TheBestMoveFlashesOnceAfterTheIdleTime) {
  BoardWithAMove();
  hint.Start();
  Idle(rule.HintDelay - 0.5);
  EXPECT_EQ(Hints(), 0);
  EXPECT_FALSE(Project::OnMoveMade->HasListeners());

  // Half a second short of the delay plus one second lands half a second past it.
  Idle(1);
  EXPECT_EQ(Hints(), 1);
  EXPECT_TRUE(Project::OnMoveMade->HasListeners()) << "the flashing chips stop at the next move";
  EXPECT_EQ(rule.Moves.Top().From, (Vec2i{2, 0}));

  Idle(rule.HintDelay * 2);
  EXPECT_EQ(Hints(), 1) << "one hint for each wait";
  hint.Start();
  Idle(rule.HintDelay + 0.5);
  EXPECT_EQ(Hints(), 2);
}

TEST_F(MoveHintTest, ADialogueHoldsTheHintBackAndATutorialCancelsIt) {
  BoardWithAMove();
  hint.Start();
  Project::DialogueShow->Raise(true);
  Idle(rule.HintDelay + 1);
  EXPECT_EQ(Hints(), 0);
  // The wait has run out behind the dialogue, so a tenth of a second is enough here. A wait that
  // stood still or began anew would still show no hint.
  Project::DialogueShow->Raise(false);
  Idle(0.1);
  EXPECT_EQ(Hints(), 1);

  hint.Start();
  Project::OnTutorialShow->Raise();
  Idle(rule.HintDelay + 1);
  EXPECT_EQ(Hints(), 1);
}

TEST_F(MoveHintTest, ABoardWithoutMovesShowsNothing) {
  // The colours form a chequered two by two board, where no swap brings three in a line or a
  // square together. The empty list of moves must also pass without a logged error.
  MakeGrid(2, 2);
  Place<TestChip>(0, 0).color = ItemColor::Red;
  Place<TestChip>(1, 1).color = ItemColor::Red;
  Place<TestChip>(1, 0).color = ItemColor::Green;
  Place<TestChip>(0, 1).color = ItemColor::Green;
  hint.Start();
  Idle(rule.HintDelay + 1);
  EXPECT_EQ(rule.Moves.Count(), 0);
  EXPECT_FALSE(Project::OnMoveMade->HasListeners());
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace ember
