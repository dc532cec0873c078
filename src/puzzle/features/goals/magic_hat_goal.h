/// The goal of the magic hats: collect so many candies, which the hats send on every hit. A candy counts when it
/// lands on the counter; one sent once enough are on their way is not flown. When the last one lands the goal tells
/// the board (`Project::GoalCompleted`), and the hats stop bobbing.
#pragma once

#include "engine/assets/asset_ref.h"
#include "puzzle/features/goals/collection_goal.h"

namespace ember {

class MagicHatGoal final : public CollectionGoal {
 public:
  TemplateRef<TargetCounter> counterLink;
  TemplateRef<> _effect;

  void Initialize() override;
  bool CanBePlacedOnTheField() const override { return false; }
  bool IsComplete() const override;
  bool IsFailed() const override { return false; }
  bool CanCompleteNow(const ASlotContent& content) const override;
  std::vector<TargetCounter*> CreateCounters() override;
  void GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const override;
  void SetInfo(LevelGoalInfo& info, SessionInfo* session, const LevelDesign* design) override;
  void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;
  /// The hats themselves are worth hitting while candies are wanted.
  int EvaluateContent(const ASlotContent& content) const override;
  /// It counts candies, never a content of the board.
  bool CanCollectIt(const ASlotContent& /*content*/) const override { return false; }

  void ItemSpawnHandler(ALiveContent& content);

  int CandiesLeft() const { return _currentCount; }

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;
  void ItemArrivedHandler(StrikeEffect& reached) override;

 private:
  int _totalCount = 0;
  int _currentCount = 0;
};

}  // namespace ember
