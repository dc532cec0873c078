/// Free every treasure of the level. The goal counts what the board's treasure extension reports as freed.
///
/// Its counter is refreshed each time a content is destroyed, before the board has looked whether a treasure lies
/// bare, so the counter shows a freed treasure at the next content that goes.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "puzzle/features/goals/a_level_goal.h"

namespace ember {

class TreasureState;
struct LevelExtensionInfo;
struct TreasureItem;

class FreeTreasureGoal final : public ALevelGoal {
 public:
  TemplateRef<TargetCounter> Counter;

  /// The board's treasures, once the level has been created.
  const std::shared_ptr<ember::TreasureState>& TreasureState() const { return _treasureState; }

  void Initialize() override;
  void SetInfo(LevelGoalInfo& info, SessionInfo* session, const LevelDesign* design) override;
  bool IsComplete() const override;
  bool IsFailed() const override { return false; }
  bool CanCompleteNow(const ASlotContent& content) const override;
  bool CanCollectIt(const ASlotContent& /*content*/) const override { return false; }
  std::vector<TargetCounter*> CreateCounters() override;
  void GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const override;
  void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;

  void OnLevelCreated(SessionInfo& session);
  void OnTreasureFreed(const TreasureItem& item);
  void OnContentDestroyed(ASlotContent& content);
  /// The treasures of the first treasure extension among the records.
  static int CountGoalInfo(const std::vector<LevelExtensionInfo>& extensions);

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;
  void OnDestroy() override;

 private:
  void StopListening();

  Ref<TargetCounter> _counter;
  std::shared_ptr<ember::TreasureState> _treasureState;
  int _goalInfoCount = 0;
  int _totalCount = 0;
};

}  // namespace ember
