/// The nodes of the town that differ between day and night.
#pragma once

namespace ember {

// TODO(#6): the nodes that register, and their switching.
class NightBehaviourCollection final {
 public:
  /// Shows the night's nodes and hides the day's.
  void TurnOn() {}
  /// Shows the day's nodes and hides the night's.
  void TurnOff() {}
};

}  // namespace ember
