/// The limits that rewards and timers share.
#pragma once

namespace ember {

class RewardsManager final {
 public:
  static constexpr int MaxLives = 5;

  /// More while the premium benefits apply.
  static int GetMaxLives();
};

}  // namespace ember
