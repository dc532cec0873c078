/// Turns the real time between pictures into whole ticks, sixty for each second.
#pragma once

namespace ember {

class TickPacer final {
 public:
  /// Time beyond this is dropped, so that a stall is not followed by a rush or by an ever longer catching up.
  static constexpr int kMostTicksPerPicture = 12;

  /// The number of ticks to run now that `seconds` have passed since the last call.
  int TicksDue(double seconds);
  double SecondsToNextTick() const;

 private:
  /// In ticks. Slightly negative after a tick that was granted early.
  double _owed = 0;
};

}  // namespace ember
