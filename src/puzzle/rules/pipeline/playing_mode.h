/// The steps of a level's turn cycle. The level rule runs one pipeline for each, and a pipeline that yields a mode
/// hands the level over to the next.
#pragma once

namespace ember {

enum class PlayingMode {
  /// No level running; a pipeline in this mode ends at once.
  None = 0,
  /// Waiting for the player's move, after the activities that come before it.
  Wait = 1,
  /// Finding and clearing the matches on the board.
  Matching = 2,
  /// Chips fall and the generators refill the board.
  Gravity = 3,
  /// The board's turn reactions, one after another.
  Reaction = 4,
  /// Are all the goals met? A deep level's window may move.
  TargetChecking = 5,
  /// Making sure that a move exists, and reshuffling when none does.
  Shuffle = 6,
  /// Checking the moves left.
  ResourceChecking = 7,
  /// The level is won: the moves left become bombs.
  Bonus = 8,
  YouWin = 9,
  YouLose = 10,
  /// The booster that the player chose.
  Booster = 11,
  /// No move left: the lose screen decides between extra moves and a loss.
  OutOfMoves = 12,
};

const char* ToString(PlayingMode mode);

}  // namespace ember
