/// The developers' window of the town, with the controls that change the player's progress.
#pragma once

namespace ember {

// TODO(#11): the window itself, its controls and the hidden sequence of taps that opens it.
class CheatMenu final {
 public:
  /// Set by the window's daily-bonus control: the daily bonus then comes at any level, until the game ends.
  static inline bool DailyBonusCheat = false;
};

}  // namespace ember
