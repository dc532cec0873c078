/*
 * Turns a goal's colour index into the name of the parameter that holds its amount, and decides
 * whether an authored content counts towards the goal. The getter and the setter share CountKey,
 * so both reach the same entry. Their lookups append a missing key, so even reading an amount can
 * lengthen the list that operator== compares.
 */
#include "puzzle/board/level/level_goal_info.h"

#include <fmt/format.h>

#include "engine/scene/node.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/features/goals/a_level_goal.h"

namespace ember {
namespace {

constexpr std::string_view kCountKey = "count";
constexpr std::string_view kTargetKey = "target";
constexpr std::string_view kUniversalKey = "univeral";
constexpr std::string_view kIngredientsGoal = "IngredientsGoal";

/// The last step of a template's name is its class's.
std::string_view ClassOf(const TemplateRef<>& prefab) {
  const std::string_view name = prefab.Name();
  // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole name is kept.
  return name.substr(name.rfind('/') + 1);
}

}  // namespace

bool LevelGoalInfo::IsIngredientsGoal() const { return ClassOf(prefab) == kIngredientsGoal; }

// For example, 3 gives "count_3", while -1 gives "target" or "count" depending on the template.
std::string LevelGoalInfo::CountKey(int colorIndex) const {
  if (colorIndex < 0) return std::string(IsIngredientsGoal() ? kTargetKey : kCountKey);
  if (colorIndex == kUniversalColorIndex) return std::string(kUniversalKey);
  return fmt::format("count_{}", colorIndex);
}

int LevelGoalInfo::GetCountToCollect(int colorIndex) { return (*this)[CountKey(colorIndex)].Int(); }

void LevelGoalInfo::SetCountToCollect(int count, int colorIndex) {
  (*this)[CountKey(colorIndex)].Float = static_cast<float>(count);
}

bool LevelGoalInfo::CanCollectIt(SlotContent& content, const Node& contentTemplate, int colorIndex) {
  const ALevelGoal* goal = prefab ? prefab.Root().Get<ALevelGoal>() : nullptr;
  const ASlotContent* kind = contentTemplate.Get<ASlotContent>();
  if (!goal || !kind || !goal->CanCollectIt(*kind)) return false;
  if (colorIndex < 0 || colorIndex == kUniversalColorIndex) return true;
  // Looking up the colour appends it to the content when missing, so this query can change the
  // record.
  return static_cast<int>(content[SlotContent::kColorKey].ItemColor) == colorIndex;
}

bool LevelGoalInfo::operator==(const LevelGoalInfo& other) const {
  return prefab.Name() == other.prefab.Name() && _parameters == other._parameters;
}

}  // namespace ember
