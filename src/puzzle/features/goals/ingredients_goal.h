/// Bring so many ingredients down to their holders. The goal counts each ingredient collected, with its icon flying
/// to the counter, and keeps the generators making ingredients exactly while fewer are on the board than are still
/// wanted, those in flight counted as collected. It is met the moment the last one it needs takes off.
#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "puzzle/features/goals/a_level_goal.h"

namespace ember {

class BaseGenerator;
class IngredientChip;
class StrikeEffect;

class IngredientsGoal final : public ALevelGoal {
 public:
  static constexpr std::string_view targetCount_parameter = "target";
  /// The chip table's name of an ingredient.
  static constexpr std::string_view kIngredientName = "IngredientChip";

  TemplateRef<TargetCounter> counter;
  TemplateRef<> collectionEffect;

  /// The live ingredients of the board, in the order they came.
  const std::vector<Ref<IngredientChip>>& IngredientsOnTheField() const { return _ingredientsOnTheField; }
  void AddIngredient(IngredientChip& ingredient);
  void RemoveIngredient(const IngredientChip& ingredient);
  /// Lets the generators make ingredients while the board holds fewer than are still wanted, and forbids it else.
  void AnalyzeGeneration();
  bool EffectsInAirEnoughForGoal() const;

  void Initialize() override;
  void SetInfo(LevelGoalInfo& info, SessionInfo* session, const LevelDesign* design) override;
  bool IsComplete() const override;
  bool IsFailed() const override { return false; }
  bool CanCompleteNow(const ASlotContent& /*content*/) const override { return _count == 1; }
  bool CanCollectIt(const ASlotContent& content) const override;
  std::vector<TargetCounter*> CreateCounters() override;
  void GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const override;
  void ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) override;

  void OnContentDestroyed(ASlotContent& content);
  void OnEffectOnReach(StrikeEffect& effect);

  void Describe(Fields& fields) override;

 protected:
  void OnKill() override;

 private:
  int InAir() const;
  void Collect();

  std::vector<Ref<IngredientChip>> _ingredientsOnTheField;
  std::vector<Ref<BaseGenerator>> _generators;
  std::vector<Ref<StrikeEffect>> _inAir;
  Ref<TargetCounter> _counter;
  int _count = 0;
  int _staticTargetCount = 0;
};

}  // namespace ember
