/// One finger on the screen, as it is in this tick. A finger is reported from its `Began` tick to its `Ended` or
/// `Cancelled` tick, and those are never the same tick.
#pragma once

#include "engine/core/math.h"

namespace ember {

enum class FingerPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Finger {
  int id = 0;
  FingerPhase phase = FingerPhase::Began;
  /// In the display's pixels, from the lower left corner.
  Vec2 position{0, 0};
  /// The way it went since the last tick.
  Vec2 delta{0, 0};
  /// 2 for the second press of a double tap, and so on.
  int tapCount = 1;

  bool IsLifting() const { return phase == FingerPhase::Ended || phase == FingerPhase::Cancelled; }
};

}  // namespace ember
