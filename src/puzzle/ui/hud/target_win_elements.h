/// One look of a goal counter: its number, the check mark that replaces it once the goal is met, and the burst that
/// greets the check mark. The head-up look shows what is left; the look on the field shows collected/total.
#pragma once

#include "engine/scene/behaviour.h"

namespace ember {

class UiText;

class TargetWinElements : public Behaviour {
 public:
  Ref<UiText> counter;
  Ref<Node> checkMark;
  Ref<Node> completeGoalParticle;

  /// `value` is what is still to collect, 0 or less when done; `maxValue` the goal's total.
  virtual void ShowValue(int value, int maxValue);

  /// Whether the check mark shows in place of the number.
  bool IsCompleted() const;
  void SetCompleted(bool isCompleted);
  void CompleteGoalParticlePlay();
  /// Hides this look for good.
  void ChangeCounterMode();

  UiText& Counter() const { return *counter; }

  void Describe(Fields& fields) override;
};

class TargetWinElementsOnField final : public TargetWinElements {
 public:
  void ShowValue(int value, int maxValue) override;
};

}  // namespace ember
