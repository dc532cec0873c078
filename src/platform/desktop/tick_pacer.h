/// Turns the real time between rounds of the main loop into whole steps at a steady rate: the engine's ticks, sixty for
/// each second, or the pictures of a frame rate.
#pragma once

#include "engine/scene/game_time.h"

namespace ember {

class TickPacer final {
 public:
  /// Time beyond this is dropped, so that a stall is not followed by a rush or by an ever longer catching up.
  static constexpr int kMostTicksPerPicture = 12;

  explicit TickPacer(int perSecond = kTicksPerSecond) : _perSecond(perSecond) {}

  int PerSecond() const { return _perSecond; }
  /// The number of steps to take now that `seconds` have passed since the last call.
  int TicksDue(double seconds);
  double SecondsToNextTick() const;

 private:
  int _perSecond;
  /// In steps. Slightly negative after a step that was granted early.
  double _owed = 0;
};

}  // namespace ember
