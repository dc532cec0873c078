/// One goal of a level: which kind of goal, and its settings.
///
/// Keys in use: "count" (goals without a colour), "target" (ingredients), "count_N" with N the colour's number, and
/// "univeral" for a goal that takes every colour. The goal kinds read them when they are set up.
#pragma once

#include "engine/assets/asset_ref.h"
#include "puzzle/board/level/level_parameter.h"

namespace ember {

struct SlotContent;

struct LevelGoalInfo {
  static constexpr int kUniversalColorIndex = 102;

  LevelGoalInfo() = default;
  explicit LevelGoalInfo(TemplateRef<> prefab) : prefab(std::move(prefab)) {}

  /// Appends the key when it is missing.
  LevelParameter& operator[](std::string_view key) { return level_parameters::FindOrAdd(_parameters, key); }
  bool HasParameter(std::string_view key) const { return level_parameters::Has(_parameters, key); }

  /// The amount to collect of one colour: a negative index means the goal's single amount.
  int GetCountToCollect(int colorIndex);
  void SetCountToCollect(int count, int colorIndex);
  /// Whether this goal counts `content` (a cell's authored content, made from `contentTemplate`) for a colour.
  bool CanCollectIt(SlotContent& content, const Node& contentTemplate, int colorIndex);

  /// The key that holds the amount for a colour index.
  std::string CountKey(int colorIndex) const;
  bool IsIngredientsGoal() const;

  LevelGoalInfo Clone() const { return *this; }
  /// The same goal template and equal parameters in the same order.
  bool operator==(const LevelGoalInfo& other) const;

  void Describe(Fields& fields);

  LevelParameters _parameters;
  TemplateRef<> prefab;
};

}  // namespace ember
