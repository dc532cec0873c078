/*
 * Fills one fixed JSON template with the level's name, its move count and the optional extensions.
 */
#include "support/game/refilled_level.h"

#include <fmt/format.h>

namespace ember {

std::string RefilledLevel(std::string_view name, int moves, std::string_view extensions) {
  // The field brings its own trailing comma, since it lands between the goals and the board:
  // without extensions nothing is written there, and the JSON stays valid.
  const std::string extensionsField = extensions.empty() ? "" : fmt::format("\n  \"extensions\": {},", extensions);
  // Doubled braces are fmt's way to write literal ones; the single pairs take the arguments in
  // order. The name goes in unescaped, so it must not hold quotes or backslashes.
  return fmt::format(R"({{"$type": "LevelObject", "LevelInfo": {{
  "Name": "{}",
  "type": "puzzle/rules/MatchThreeSwapRule",
  "bonus": "puzzle/rules/BombsBonus",
  "movesCount": {},
  "colorsToGenerate": ["Red", "Green", "Blue"],
  "LevelProbabilityInfo": {{"Probabilities": [{{"ChipName": "SimpleChip", "Probabilities": [0.33, 0.33, 0.33, 0, 0, 0, 0]}}]}},
  "goals": [{{"prefab": "puzzle/features/goals/color_collection_goal",
             "parameters": [{{"name": "count", "Float": 1}}, {{"name": "count_0", "Float": 500}}]}}],{}
  "board": ["ggggggg", "ccccccc", "ccccccc", "ccccccc", "ccccccc", "ccccccc", "ccccccc"],
  "legend": {{
    "c": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Unknown"}}]}}],
    "g": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Unknown"}}]}},
          {{"name": "SlotGenerator", "type": "Modifier"}}]}}}}}})",
                     name, moves, extensionsField);
}

}  // namespace ember
