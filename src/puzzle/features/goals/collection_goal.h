/// A goal that counts board contents of one kind rather than chips of a colour: destroy 20 stones, clear every crate
/// on the board. The goal template names the kind (`target`) and either asks for the number in the record's "count"
/// or, with `toDestroyAllTargets`, for every content of that kind the board holds when the level is built.
///
/// A target counts when it starts to be destroyed. With a flight effect its icon flies to the counter and is counted
/// on arrival; an icon in flight already counts towards completion, so the goal is met as soon as the last one takes
/// off, and no further target is taken once enough are flying. The dough, box, basket and magic hat goals refine it.
///
/// On a deep level the goal moves the window down to the next target once none is left in it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/math.h"
#include "puzzle/board/session/i_deep_level_goal.h"
#include "puzzle/features/goals/a_level_goal.h"

namespace ember {

class CollectionEffect;
class StrikeEffect;
class TargetCounter;

class CollectionGoal : public ALevelGoal, public IDeepLevelGoal {
 public:
  /// The record's number to collect.
  static constexpr std::string_view targetCount_parameter = "count";

  TemplateRef<TargetCounter> counter;
  /// May be left out: then a target counts the moment it starts to be destroyed.
  TemplateRef<> collectionEffect;
  /// The kind of content the goal counts.
  TemplateRef<ASlotContent> target;
  /// Every target on the board, rather than the record's number.
  bool toDestroyAllTargets = false;

  /// How many are still to collect.
  int Count() const { return _count; }
  int GetCurrentCount() const { return _count; }
  /// Sets what is still to collect and refreshes the counters.
  void SetCount(int value);

  void Initialize() override;
  bool IsComplete() const override;
  bool IsFailed() const override { return false; }
  bool CanCompleteNow(const ASlotContent& content) const override;
  std::vector<TargetCounter*> CreateCounters() override;
  void GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const override;
  void SetInfo(LevelGoalInfo& info, SessionInfo* session, const LevelDesign* design) override;
  void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;
  bool CanCollectIt(const ASlotContent& content) const override;

  DeepLevelDirection GetDirection() const override { return DeepLevelDirection::Down; }
  int ChangeDeepIndex() override;

  void OnLevelCreated(SessionInfo& current);
  void OnTargetDestroyHandler(ASlotContent& content);

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

  /// Listens to the destruction that counts a target: its start, here.
  virtual void SubscribeOnDestroy();
  virtual void UnsubscribeDestroy();
  /// Counts one arrived icon.
  virtual void ItemArrivedHandler(StrikeEffect& reached);

  /// Emits a flight from `effect` at `from`, aimed at the counter and counted as in flight; its arrival calls
  /// `ItemArrivedHandler`. The caller gives it its picture and plays it. Null when the template makes nothing.
  CollectionEffect* LaunchFlight(const TemplateRef<>& effect, Vec3 from);
  /// Icons on their way; one killed with the board counts no more.
  int InAir() const;
  bool EffectsInAirEnoughForGoal() const { return _count - InAir() < 1; }
  /// Live targets that are not being destroyed; 0 while no board is bound.
  int TargetsLeft() const;
  /// Takes the item off the flight list and forgets it.
  void Landed(const StrikeEffect& reached);
  TargetCounter* Counter() const;

  int _count = 0;
  int _staticCount = 0;
  std::vector<Ref<StrikeEffect>> _inAir;
  Ref<TargetCounter> _counter;

 private:
  void Collect();
};

}  // namespace ember
