/*
 * Checks the cheat window of a puzzle level on a small board. The hidden sequence of ids must open
 * it within a time limit, and its actions then set moves, coins and lives from typed text or end
 * the level. The tests call the window's methods directly and read the result from the level's
 * session or the player's data. Winning and losing depend on the board's mode, so that test first
 * makes the board busy and then lets it settle.
 */
#include "debug/puzzle/cheat_menu_m3.h"

#include <gtest/gtest.h>

#include "ecs/contexts/player_data_context.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "support/game/small_board_scene.h"

namespace ember {
namespace {

constexpr int kLevelMoves = 25;

class PuzzleCheats : public SmallBoardScene {
 public:
  void SetUp() override {
    Start(SmallBoardLevel({"RGBY", "gbyr", "bgry"}, {}, {.moves = kLevelMoves}));
    Tick();
  }

  static CheatMenuM3& Cheats() { return *Scenes().Active().FindFirst<CheatMenuM3>(Among::All); }
  /// Presses the scene's hidden sequence, `pause` seconds apart.
  void EnterSequence(double pause) {
    const std::vector<std::string> sequence = Cheats().cheatButtinIDToPress;
    for (std::size_t step = 0; step < sequence.size(); ++step) {
      // No wait comes before the first id, so n ids span n - 1 pauses.
      if (step > 0) Wait(pause);
      Cheats().CheatButtonPressed(sequence[step]);
    }
  }
};

TEST_F(PuzzleCheats, TheHiddenSequenceOpensTheWindowOnlyWithinItsTime) {
  const std::size_t steps = Cheats().cheatButtinIDToPress.size();
  // With a single id there would be no pause to stretch, and the division below would be by zero.
  ASSERT_GE(steps, 2U);
  // Dividing by the number of pauses makes the whole sequence last 2.6 s whatever its length: five
  // ids would come 0.65 s apart.
  EnterSequence(2.6 / static_cast<double>(steps - 1));
  EXPECT_FALSE(Cheats().isOpen) << "the last id came 2.6 s after the first";

  // Lets the time of the failed try run out, so its ids cannot count towards the next one.
  Wait(3);
  EnterSequence(2.3 / static_cast<double>(steps - 1));
  EXPECT_TRUE(Cheats().isOpen);
  EXPECT_TRUE(Cheats().cheatsMenuCanvas->IsActive());
}

TEST_F(PuzzleCheats, AWrongIdStartsTheSequenceAgain) {
  const std::vector<std::string> sequence = Cheats().cheatButtinIDToPress;
  Cheats().CheatButtonPressed(sequence[0]);
  Cheats().CheatButtonPressed("elsewhere");
  EXPECT_EQ(Cheats().index, 0);
  // These ids would complete the sequence if the wrong one had not set the index back to 0.
  for (std::size_t step = 1; step < sequence.size(); ++step) Cheats().CheatButtonPressed(sequence[step]);
  EXPECT_FALSE(Cheats().isOpen);

  Cheats().cheatButtinIDToPress.clear();
  // With no ids to wait for, an empty id must neither match nor count as the end of the sequence.
  Cheats().CheatButtonPressed("");
  EXPECT_FALSE(Cheats().isOpen) << "an empty sequence never opens the window";
}

TEST_F(PuzzleCheats, MovesBecomeTheTypedNumber) {
  ASSERT_EQ(MovesLeft(), kLevelMoves);
  Cheats().movesNumText->text = "10";
  Cheats().AddMoves();
  EXPECT_EQ(MovesLeft(), 10);
  // The second character is a capital letter O, so the text starts with a digit but is no number.
  Cheats().movesNumText->text = "1O";
  Cheats().AddMoves();
  EXPECT_EQ(MovesLeft(), 10) << "a text that is not a whole number changes nothing";
}

TEST_F(PuzzleCheats, WinAndLoseActOnlyWhileTheBoardWaits) {
  // Lines up three greens in the second column; the board is busy with them for a while.
  Rule().SwapByPlayer(&At(0, 1), Side::Right);
  // The counted move shows that the swap was accepted, and the board has not yet come back to
  // waiting.
  ASSERT_TRUE(WaitFor([] { return Session().MovesMade == 1; }, 2));
  ASSERT_NE(Session().Rule().Mode, PlayingMode::Wait);
  Cheats().WinCheat();
  Cheats().LoseCheat();
  Settle();
  EXPECT_EQ(Session().Rule().Mode, PlayingMode::Wait) << "the level goes on";

  // The board waits again, so the win now acts; it changes the mode, which in turn shuts out the
  // lose that follows.
  Cheats().WinCheat();
  EXPECT_EQ(Session().Rule().Mode, PlayingMode::Bonus);
  Cheats().LoseCheat();
  EXPECT_EQ(Session().Rule().Mode, PlayingMode::Bonus) << "the level no longer waits for a move";
}

TEST_F(PuzzleCheats, CoinsAndLivesAreSetAsTyped) {
  // Blanks around the number are allowed.
  Cheats()._goldAmount->text = " 1234 ";
  Cheats()._livesAmount->text = "3";
  Cheats().SetGold();
  Cheats().SetLives();
  EXPECT_EQ(contexts().playerData.coins().value, 1234);
  EXPECT_EQ(contexts().playerData.lives().value, 3);
}

}  // namespace
}  // namespace ember
