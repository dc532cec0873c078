/// Lay so many new cells of carpet. Every carpet that spreads counts, and the goal is met once enough have.
#pragma once

#include "engine/assets/asset_ref.h"
#include "puzzle/features/goals/a_level_goal.h"

namespace ember {

class Slot;

class CarpetGoal final : public ALevelGoal {
 public:
  static constexpr std::string_view kCountParameter = "count";

  TemplateRef<TargetCounter> Counter;

  /// Carpet cells still to lay.
  int CurrentCount() const { return _currentCount; }
  void ChangeCount(int delta);
  /// What an airplane that takes off from carpet gains by flying to `slot`.
  int EveluateSlot(const Slot& slot) const;

  void Initialize() override;
  void SetInfo(LevelGoalInfo& info, SessionInfo* session, const LevelDesign* design) override;
  bool IsComplete() const override { return _currentCount == 0; }
  bool IsFailed() const override { return false; }
  bool CanCompleteNow(const ASlotContent& /*content*/) const override { return _currentCount == 1; }
  bool CanCollectIt(const ASlotContent& content) const override;
  std::vector<TargetCounter*> CreateCounters() override;
  void GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const override;
  void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  Ref<TargetCounter> _counter;
  int _currentCount = 0;
  int _totalCount = 0;
};

}  // namespace ember
