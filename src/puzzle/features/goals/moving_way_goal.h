/// Lead every pet of the level's bee ways to its candy. The counter shows the ways still to finish; airplanes value
/// the pets, the more one whose next step is its last.
#pragma once

#include <vector>

#include "engine/assets/asset_ref.h"
#include "puzzle/features/goals/a_level_goal.h"

namespace ember {

class BeeExtension;
struct LevelExtensionInfo;

class MovingWayGoal final : public ALevelGoal {
 public:
  TemplateRef<TargetCounter> TargetCounterPrefab;

  /// The ways of the record's first bee ways, for a goal read from a level record; 0 without them.
  static int CountMovingWaysForGoalInfo(const std::vector<LevelExtensionInfo>& extensions);

  void Initialize() override;
  void SetInfo(LevelGoalInfo& info, SessionInfo* session, const LevelDesign* design) override;
  bool IsComplete() const override;
  bool IsFailed() const override { return false; }
  bool CanCompleteNow(const ASlotContent& content) const override;
  bool CanCollectIt(const ASlotContent& /*content*/) const override { return false; }
  int EvaluateContent(const ASlotContent& content) const override;
  std::vector<TargetCounter*> CreateCounters() override;
  void GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const override;
  void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;

  void OnWayFinished();

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  void OnLevelCreated();
  int WaysLeft() const;

  Ref<BeeExtension> _movingWayExtension;
  Ref<TargetCounter> _counter;
  int _goalInfoCount = 0;
  int _totalCount = 0;
  /// The level was made without bee ways: nothing is left to do.
  bool _hasNoWays = false;
};

}  // namespace ember
