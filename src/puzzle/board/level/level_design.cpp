/*
 * Answers questions about a level record: its extent, its authored cells, its equality with
 * another record and the goal counters for a preview. The lookups are linear searches over the
 * record's own lists and give the first match. `GetGoals` is the one method here that reaches live
 * objects, working through the goal component on each template's root.
 */
#include "puzzle/board/level/level_design.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/scene/node.h"
#include "puzzle/board/grid/area.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/ui/hud/target_counter.h"

namespace ember {

LevelDesign::LevelDesign() {
  constexpr int kAuthoringColors = 6;
  // Keys 0 to 5 start as `Unknown`. The level writer leaves out a map equal to this one, so
  // changing these defaults changes what omitted maps mean.
  for (int key = 0; key < kAuthoringColors; ++key) colorMap.emplace(key, kUnknownColor);
}

// With a `fieldSize` of 9 by 9 and a `deepHeight` of 12, a deep level spans 9 by 12 and an
// ordinary one 9 by 9.
ember::Area LevelDesign::Area() const { return {{0, 0}, {fieldSize.x, deep ? deepHeight : fieldSize.y}}; }

ember::Area LevelDesign::ActiveArea() const { return {{0, 0}, fieldSize}; }

void LevelDesign::RemoveParameter(std::string_view name) {
  const auto found = std::ranges::find(parameters, name, &LevelParameter::name);
  if (found != parameters.end()) parameters.erase(found);
}

const SlotSettings* LevelDesign::FindSlot(Vec2i position) const {
  const auto found = std::ranges::find(slots, position, &SlotSettings::Position);
  return found != slots.end() ? &*found : nullptr;
}

std::vector<Node*> LevelDesign::GetGoals() {
  std::vector<Node*> counters;
  for (LevelGoalInfo& info : goals) {
    // A missing template and a template without a goal component both end as null, so the goal is
    // logged and skipped while the others still get counters.
    ALevelGoal* goal = info.prefab ? info.prefab.Root().Get<ALevelGoal>() : nullptr;
    if (!goal) {
      EngineLog::Warning(fmt::format("The level {} has a goal \"{}\" that is no goal", Name, info.prefab.Name()));
      continue;
    }
    // The goal must hold its record before it makes counters and shows values on them.
    goal->SetInfo(info, nullptr, this);
    for (TargetCounter* counter : goal->CreateCounters()) {
      counter->SetGoal(*goal);
      goal->ShowValue(counter, true, false);
      counters.push_back(&counter->GetNode());
    }
  }
  return counters;
}

bool LevelDesign::operator==(const LevelDesign& other) const {
  return Name == other.Name && path == other.path && bonus.Name() == other.bonus.Name() &&
         movesCount == other.movesCount && IsHard == other.IsHard && colorsToGenerate == other.colorsToGenerate &&
         LevelProbabilityInfo == other.LevelProbabilityInfo && hasCumulitiveBooster == other.hasCumulitiveBooster &&
         CumulitiveAmount == other.CumulitiveAmount && CumulitiveBooster.Name() == other.CumulitiveBooster.Name() &&
         MaxStonesOnLevel == other.MaxStonesOnLevel && MaxCupcakeOnLevel == other.MaxCupcakeOnLevel &&
         deep == other.deep && deepHeight == other.deepHeight && fieldSize == other.fieldSize && slots == other.slots &&
         extensions == other.extensions && goals == other.goals;
}

std::string LevelDesign::ToString() const {
  std::vector<std::string> goalNames;
  goalNames.reserve(goals.size());
  for (const LevelGoalInfo& goal : goals) goalNames.push_back(goal.prefab.Name());
  return fmt::format(".{} {} ({})", Name, type.Name(), fmt::join(goalNames, ", "));
}

}  // namespace ember
