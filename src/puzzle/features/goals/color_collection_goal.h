/// The most common goal: collect so many chips of given colours (12 red and 15 blue, say), or so many of any colour.
///
/// Every chip of the goal's target kind that is destroyed while its colour is still wanted is counted. With a flight
/// effect the chip's icon flies to its colour's counter and is counted on arrival; a chip in flight already counts
/// towards completion, so the goal is met as soon as the last chips it needs take off, and no further chip of a
/// colour is taken once enough of it are flying. There is one counter per colour.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "puzzle/board/item_color.h"
#include "puzzle/features/goals/a_level_goal.h"

namespace ember {

class CollectionEffect;
class TargetCounterColor;

/// Counts by colour, in the order the colours were first set.
class ColorCounts final {
 public:
  /// 0 for a colour that is not listed.
  int operator[](ItemColor color) const;
  void Set(ItemColor color, int count);
  void Clear() { _entries.clear(); }
  const std::vector<std::pair<ItemColor, int>>& Entries() const { return _entries; }

 private:
  std::vector<std::pair<ItemColor, int>> _entries;
};

class ColorCollectionGoal final : public ALevelGoal {
 public:
  /// How many colour numbers the record lists; not a total.
  static constexpr std::string_view TargetCountParameter = "count";
  /// Followed by a colour's number: how many of that colour to collect.
  static constexpr std::string_view CollectionSizeParameter = "count_";
  /// How many of any colour to collect; spelled so in the records.
  static constexpr std::string_view UniversalColorCountParametr = "univeral";

  TemplateRef<TargetCounterColor> Counter;
  /// May be left out: then a chip counts the moment it is destroyed.
  TemplateRef<> CollectionEffect;
  /// The kind of content that the goal counts.
  TemplateRef<ASlotContent> target;

  /// Per colour, how many are still to collect, and how many were wanted at the start.
  ColorCounts ColorTarget;
  ColorCounts StaticColorTarget;

  void Initialize() override;
  bool IsComplete() const override;
  bool IsFailed() const override { return false; }
  bool CanCompleteNow(const ASlotContent& content) const override;
  std::vector<TargetCounter*> CreateCounters() override;
  void GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const override;
  void SetInfo(LevelGoalInfo& info, SessionInfo* session, const LevelDesign* design) override;
  void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;
  bool CanCollectIt(const ASlotContent& content) const override;

  void OnSlotContentPrepareToDestroy(ASlotContent& content);
  /// Whether enough icons of that colour are in flight to finish it.
  bool EffectsInAirEnoughForGoal(ItemColor color) const;

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  /// `Universal` on a goal of any colour, else the chip's own colour.
  ItemColor KeyOf(ItemColor chipColor) const;
  int InFlight(ItemColor color) const;
  int InFlight() const;
  void Collect(ItemColor key);
  void LaunchFlight(const ASlotContent& content, ItemColor chipColor, ItemColor key);
  void Land(const ember::CollectionEffect& effect, ItemColor key);
  TargetCounterColor* CounterOf(ItemColor key) const;

  /// An icon on its way to a counter, and the key it counts for.
  struct Flight {
    Ref<ALiveContent> effect;
    ItemColor key = ItemColor::Unknown;
  };

  std::vector<std::pair<ItemColor, Ref<TargetCounterColor>>> _colorCounters;
  std::vector<Flight> _collectionEffects;
  bool _isUniversalColor = false;
};

}  // namespace ember
