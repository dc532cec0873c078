/*
 * Counts ingredients down as they are destroyed, and switches their generation on and off through
 * a restriction by name. OnContentDestroyed sends off an effect whose landing runs OnEffectOnReach
 * and then Collect; without a counter or an effect, Collect runs at once. Since _count falls only
 * in Collect, an ingredient in flight is still part of it and is subtracted through InAir() where
 * the goal asks what is wanted. AnalyzeGeneration compares that with the ingredients on the field;
 * it watches neither, so it has to be called again when they change.
 */
#include "puzzle/features/goals/ingredients_goal.h"

#include <algorithm>

#include "engine/scene/scene_fields.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_goal_info.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/generation/base_generator.h"
#include "puzzle/features/generation/probability/probability_runtime.h"
#include "puzzle/features/mechanics/ingredient_chip.h"
#include "puzzle/ui/effects/collection_effect.h"
#include "puzzle/ui/hud/target_counter.h"

namespace ember {

void IngredientsGoal::Initialize() {
  ALevelGoal::Initialize();
  // Listening starts only in SetInfo, and only when a session is given, so a goal that merely
  // shows a level record counts nothing.
  Project::OnSlotContentDestroyed->Remove(this, &IngredientsGoal::OnContentDestroyed);
}

void IngredientsGoal::SetInfo(LevelGoalInfo& info, SessionInfo* session, const LevelDesign* /*design*/) {
  // A negative target becomes 0, and a target of 0 is complete from the start.
  _count = std::max(0, info[targetCount_parameter].Int());
  if (session) {
    Project::OnSlotContentDestroyed->Remove(this, &IngredientsGoal::OnContentDestroyed);
    Project::OnSlotContentDestroyed->Add(this, &IngredientsGoal::OnContentDestroyed);
    AnalyzeGeneration();
  }
  _staticTargetCount = _count;
}

// An ingredient is held once however often it is added; a duplicate would be counted twice in
// AnalyzeGeneration and could stop generation too early.
void IngredientsGoal::AddIngredient(IngredientChip& ingredient) {
  if (std::ranges::find(_ingredientsOnTheField, &ingredient) == _ingredientsOnTheField.end()) {
    _ingredientsOnTheField.emplace_back(ingredient);
  }
}

void IngredientsGoal::RemoveIngredient(const IngredientChip& ingredient) {
  std::erase_if(_ingredientsOnTheField, [&ingredient](const Ref<IngredientChip>& held) { return held == &ingredient; });
}

// Only live effects count, so one that vanished without landing drops out and its ingredient is
// wanted again.
int IngredientsGoal::InAir() const {
  return static_cast<int>(std::ranges::count_if(_inAir, [](const Ref<StrikeEffect>& flying) { return bool(flying); }));
}

void IngredientsGoal::AnalyzeGeneration() {
  if (!RunTimeData || !RunTimeData->FieldAssistant) return;
  ProbabilityRuntime* table = FieldAssistant().MainProbabilityRuntime.get();
  if (!table) return;
  // The list is rebuilt on each call, so generators that have joined the registry since the last
  // one get the restriction too.
  _generators.clear();
  if (const ember::RuntimeContentManager* registry = RuntimeContentManager()) {
    for (BaseGenerator* generator : registry->GetAll<BaseGenerator>()) _generators.emplace_back(generator);
  }
  const auto onTheField = static_cast<int>(
      std::ranges::count_if(_ingredientsOnTheField, [](const Ref<IngredientChip>& held) { return bool(held); }));
  // With 3 to collect and 1 in flight, 2 are wanted: one on the field gives 1 < 2 and generation
  // is allowed, two give 2 < 2 and it is forbidden.
  const bool wantsMore = onTheField < _count - InAir();
  if (wantsMore) {
    table->RemoveRestriction(kIngredientName);
  } else {
    table->AddRestriction(kIngredientName);
  }
  for (const Ref<BaseGenerator>& generator : _generators) {
    BaseGenerator* live = generator.Get();
    if (!live) continue;
    if (wantsMore) {
      live->TryRemoveRestriction(kIngredientName);
    } else {
      live->TryAddRestriction(kIngredientName);
    }
  }
}

bool IngredientsGoal::EffectsInAirEnoughForGoal() const { return _count - InAir() < 1; }

bool IngredientsGoal::IsComplete() const { return _count < 1 || EffectsInAirEnoughForGoal(); }

bool IngredientsGoal::CanCollectIt(const ASlotContent& content) const {
  return dynamic_cast<const IngredientChip*>(&content) != nullptr;
}

void IngredientsGoal::OnContentDestroyed(ASlotContent& content) {
  // Ingredients destroyed once enough are in flight are ignored, which keeps _count from falling
  // below zero.
  if (IsComplete() || !dynamic_cast<IngredientChip*>(&content)) return;
  AnalyzeGeneration();
  TargetCounter* shown = _counter.Get();
  auto* effect = shown ? CollectionEffect::EmitOnBoard(*this, collectionEffect, content.GetNode().Position()) : nullptr;
  if (!effect) {
    Collect();
    return;
  }
  effect->SetItem(&content, ItemColor::Unknown);
  if (shown->NodeTarget) effect->SetTarget(*shown->NodeTarget);
  // The effect is listed before Play, so that even one that lands at once is found and erased by
  // OnEffectOnReach.
  _inAir.emplace_back(effect);
  // The callback holds Refs and tests both, because the goal or the effect may be gone by the time
  // of the landing.
  Ref<IngredientsGoal> goal(this);
  Ref<StrikeEffect> flying(effect);
  effect->onReach = [goal, flying] {
    if (goal && flying) goal->OnEffectOnReach(*flying);
  };
  effect->Play();
  // The goal counts it as collected from now on.
  AnalyzeGeneration();
}

void IngredientsGoal::OnEffectOnReach(StrikeEffect& effect) {
  // The effect must leave _inAir before Collect lowers _count, or its ingredient would be
  // subtracted twice: with 2 wanted and one landing, 1 - 1 would give 0 and the goal would look
  // met one short.
  std::erase_if(_inAir, [&effect](const Ref<StrikeEffect>& flying) { return !flying || flying == &effect; });
  Collect();
  if (TargetCounter* shown = _counter.Get()) shown->PlayBounceEffect();
}

void IngredientsGoal::Collect() {
  Scored = true;
  _count -= 1;
  if (_count <= 0) {
    if (TargetCounter* shown = _counter.Get()) shown->CompleteGoalParticlePlay();
  }
  Control(false);
}

std::vector<TargetCounter*> IngredientsGoal::CreateCounters() {
  if (!counter) return {};
  TargetCounter& created = counter.Instantiate();
  created.SetGoal(*this);
  _counter = created;
  return {&created};
}

void IngredientsGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& properties) const {
  properties.push_back(CreateGoalPropInfo(GetNode().name, _staticTargetCount, _count));
}

// The completed mark follows IsComplete and can be set while _count is still above 0 for
// ingredients in flight. With a target of 5 and _count at 2, the double form shows 3 of 5.
void IngredientsGoal::ShowValue(TargetCounter* targetCounter, bool /*fakeShow*/, bool doubleValue) {
  if (!targetCounter) return;
  targetCounter->SetCompleted(IsComplete());
  if (doubleValue) {
    targetCounter->ShowDoubleValue(_staticTargetCount - _count, _staticTargetCount, IsComplete());
  } else {
    targetCounter->ShowValue(_count, _staticTargetCount);
  }
}

void IngredientsGoal::OnKill() {
  Project::OnSlotContentDestroyed->Remove(this, &IngredientsGoal::OnContentDestroyed);
  _ingredientsOnTheField.clear();
  _generators.clear();
  _inAir.clear();
  _counter = nullptr;
  _count = _staticTargetCount = 0;
  Scored = false;
  ALevelGoal::OnKill();
}

void IngredientsGoal::Describe(Fields& fields) {
  ALevelGoal::Describe(fields);
  fields("counter", counter);
  fields("collectionEffect", collectionEffect);
}

}  // namespace ember
