/*
 * Turns a playing mode into its enumerator's name, as a string literal that the caller need not
 * free.
 */
#include "puzzle/rules/pipeline/playing_mode.h"

namespace ember {

const char* ToString(PlayingMode mode) {
  switch (mode) {
    case PlayingMode::None:
      return "None";
    case PlayingMode::Wait:
      return "Wait";
    case PlayingMode::Matching:
      return "Matching";
    case PlayingMode::Gravity:
      return "Gravity";
    case PlayingMode::Reaction:
      return "Reaction";
    case PlayingMode::TargetChecking:
      return "TargetChecking";
    case PlayingMode::Shuffle:
      return "Shuffle";
    case PlayingMode::ResourceChecking:
      return "ResourceChecking";
    case PlayingMode::Bonus:
      return "Bonus";
    case PlayingMode::YouWin:
      return "YouWin";
    case PlayingMode::YouLose:
      return "YouLose";
    case PlayingMode::Booster:
      return "Booster";
    case PlayingMode::OutOfMoves:
      return "OutOfMoves";
  }
  // Reached only by a number outside the enumerators, such as a cast 13. With no default above, a
  // compiler that checks switches can point out a mode left out.
  return "?";
}

}  // namespace ember
