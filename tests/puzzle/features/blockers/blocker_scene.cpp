/*
 * Builds small levels as JSON text and plays them in the match-three scene for blocker tests. A
 * test passes the text from BlockerLevel to Play, which registers it as level 1, loads the scene
 * and waits for the first move. Settle is the shared test for a board at rest, used after loading
 * and after each swap.
 */
#include "blocker_scene.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "puzzle/features/goals/a_level_goal.h"

namespace ember {

// The legend holds extra entries without an outer brace, while goals and extensions are complete
// JSON values, as they are inserted unchanged.
std::string BlockerLevel(std::initializer_list<std::string_view> board, std::string_view legend, std::string_view goals,
                         std::string_view extensions, int moves) {
  std::string rows;
  for (const std::string_view row : board) rows += fmt::format("{}\"{}\"", rows.empty() ? "" : ", ", row);
  // Brings its own leading comma, so that an empty legend leaves no stray comma after the "_"
  // entry.
  const std::string more = legend.empty() ? "" : fmt::format(",\n    {}", legend);
  // Doubled braces come out as single ones; a plain {} takes the next argument, so the arguments
  // must keep the order of the gaps.
  return fmt::format(R"({{"$type": "LevelObject", "LevelInfo": {{
  "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": {},
  "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"],
  "LevelProbabilityInfo": {{"Probabilities": [{{"ChipName": "SimpleChip", "Probabilities": [1, 1, 1, 1]}}]}},
  "goals": {}, "extensions": {},
  "board": [{}],
  "legend": {{
    "r": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Red"}}]}}],
    "g": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Green"}}]}}],
    "b": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Blue"}}]}}],
    "y": [{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "Yellow"}}]}}],
    "_": []{}}}}}}})",
                     moves, goals, extensions, rows, more);
}

void BlockerScene::Play(const std::string& level) {
  // Has to be registered before the scene loads, which is when the level is needed.
  AddResource("Level_Assets/level_1.json", level);
  StartClock();
  InjectConfiguration();
  LoadScene("Match3");
  // Everything after this line runs on a timeout and gathers the state of the board for the
  // failure message.
  if (Settle()) return;
  std::string errors;
  for (const std::string& error : TakeErrors()) errors += "\n" + error;
  const RunTimeData* hub = RunTimeData::SharedInstance();
  const SessionInfo* session = hub ? hub->Current() : nullptr;
  if (session) {
    // The cast relies on BlockerLevel naming MatchThreeSwapRule as the level's type; a level with
    // another rule would make it undefined.
    const auto& rule = static_cast<const MatchThreeSwapRule&>(session->Rule());
    errors += fmt::format("\nplaying {} init {} control {} swapping {} mode {} busy {}", session->IsPlaying,
                          rule.IsInit, rule.IsControlAvaliable(), rule.IsSwapping(), static_cast<int>(rule.Mode),
                          rule.BeforePlayerMoveContentActivity.size());
  }
  ADD_FAILURE() << "the level never waited for a move" << errors;
}

// Returns false when the board is not at rest within the limit, and leaves it to the caller to
// report that. A missing session counts as not ready.
bool BlockerScene::Settle() {
  return WaitFor(
      [] {
        const RunTimeData* hub = RunTimeData::SharedInstance();
        const SessionInfo* session = hub ? hub->Current() : nullptr;
        if (!session || !session->IsPlaying) return false;
        const auto& rule = static_cast<const MatchThreeSwapRule&>(session->Rule());
        return rule.IsInit && rule.IsControlAvaliable() && !rule.IsSwapping();
      },
      30);
}

bool BlockerScene::SwapAndSettle(int x, int y, Side side) {
  Rule().SwapByPlayer(&At(x, y), side);
  // Gives the swap a frame to take effect before Settle begins to ask whether the board is at
  // rest.
  Tick();
  return Settle();
}

}  // namespace ember
