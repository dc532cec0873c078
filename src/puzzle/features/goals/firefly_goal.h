/// Catch so many fireflies of each of the level's colours: a firefly counts when it is destroyed while its colour is
/// still wanted. The record's "count_N" reads the level's N-th colour to generate, not the colour numbered N. With a
/// flight effect a caught firefly flies to its colour's counter and is counted on arrival, and the goal is met as soon
/// as the fireflies in flight cover what is still wanted.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "puzzle/board/item_color.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/features/goals/color_collection_goal.h"

namespace ember {

class CollectionEffect;
class TargetCounterColor;

class FireflyGoal final : public ALevelGoal {
 public:
  static constexpr std::string_view TargetCountParameter = "count";
  static constexpr std::string_view CollectionSizeParameter = "count_{0}";

  TemplateRef<TargetCounterColor> Counter;
  /// May be left out: then a firefly counts the moment it is destroyed.
  TemplateRef<> CollectionEffect;
  /// Fireflies still wanted, and wanted in all, by colour.
  ColorCounts ColorTarget;
  ColorCounts StaticColorTarget;

  void Initialize() override;
  void SetInfo(LevelGoalInfo& info, SessionInfo* session, const LevelDesign* design) override;
  bool IsComplete() const override;
  bool IsFailed() const override { return false; }
  bool CanCompleteNow(const ASlotContent& content) const override;
  bool CanCollectIt(const ASlotContent& content) const override;
  std::vector<TargetCounter*> CreateCounters() override;
  void GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const override;
  void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;

  void OnSlotContentPrepareToDestroy(ASlotContent& content);
  /// Whether, for every colour, the fireflies in flight cover what is still wanted.
  bool EffectsInAirEnoughForGoal() const;

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  struct Flight {
    Ref<ALiveContent> effect;
    ItemColor color = ItemColor::Unknown;
  };

  int InFlight(ItemColor color) const;
  bool AnyInFlight() const;
  void Count(ItemColor color);
  void Launch(const ASlotContent& firefly, ItemColor color);
  TargetCounterColor* CounterOf(ItemColor color) const;

  std::vector<Flight> _collectionEffects;
  std::vector<std::pair<ItemColor, Ref<TargetCounterColor>>> _colorCounters;
};

}  // namespace ember
