/// The nodes of the town that differ between day and night.
#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace ember {

class NightBehavior;

class NightBehaviourCollection final {
 public:
  /// Each once.
  void Add(NightBehavior& behaviour);
  void Remove(const NightBehavior& behaviour);

  /// Shows the night's nodes and hides the day's.
  void TurnOn();
  /// Shows the day's nodes and hides the night's.
  void TurnOff();

  const std::vector<Ref<NightBehavior>>& NightBehaviors() const { return _nightBehaviors; }
  /// Whether the town shows its day now, so that a node that comes later starts as the others stand.
  bool IsDay() const { return _isDay; }

 private:
  void ShowDay(bool isDay);

  std::vector<Ref<NightBehavior>> _nightBehaviors;
  bool _isDay = true;
};

}  // namespace ember
