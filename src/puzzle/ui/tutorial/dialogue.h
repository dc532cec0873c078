/// The in-level dialogue: a script of speech bubbles and highlighted cells that a level may carry. While a step runs
/// it restricts what the player may touch, through these class-wide flags.
///
/// TODO(#7): the dialogue itself, a level extension that plays its script and sets these flags.
#pragma once

#include "engine/core/run_local.h"

namespace ember {

class Dialogue final {
 public:
  /// A step shows its bubble and holds the interface; touches over the interface still reach the board.
  static inline RunLocal<bool> InteractiveGUI{false};
  /// A step keeps the boosters and the pause menu closed.
  static inline RunLocal<bool> IsBlockingBoosters{false};
  /// A step teaches falling, and nothing may interrupt it.
  static inline RunLocal<bool> IsFallingTutorial{false};
};

}  // namespace ember
