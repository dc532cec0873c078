/*
 * Writes a level file from a test's rows and legend, loads the puzzle scene with it and drives it
 * move by move. Start has to come first, since Rule and At reach into the running session. Swap
 * and Settle then advance the game until it takes another move or has ended.
 */
#include "small_level.h"

#include <stdexcept>

#include <fmt/format.h>

#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot_manager.h"

namespace ember {
namespace {

/// Far more red than the moves allow: the level neither wins nor ends early.
constexpr const char* kEndlessGoal =
    R"([{"prefab": "puzzle/features/goals/color_collection_goal",
         "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 500}]}])";

std::string Legend(const std::map<std::string, std::string>& extra) {
  std::map<std::string, std::string> legend{{"r", SmallLevel::Content("SimpleChip", "", SmallLevel::Color("Red"))},
                                            {"g", SmallLevel::Content("SimpleChip", "", SmallLevel::Color("Green"))},
                                            {"b", SmallLevel::Content("SimpleChip", "", SmallLevel::Color("Blue"))},
                                            {"y", SmallLevel::Content("SimpleChip", "", SmallLevel::Color("Yellow"))}};
  // Assigning rather than inserting lets a test replace one of the four plain letters with
  // contents of its own.
  for (const auto& [key, value] : extra) legend[key] = value;
  std::string text;
  for (const auto& [key, value] : legend) {
    if (!text.empty()) text += ",\n";
    // The brackets are added here, so a legend value is the inside of a list: one content, or
    // several separated by commas.
    text += fmt::format(R"("{}": [{}])", key, value);
  }
  return text;
}

}  // namespace

// An empty type or parameter text leaves its key out altogether, so a plain chip is written with a
// name and a colour only.
std::string SmallLevel::Content(const std::string& name, const std::string& type, const std::string& parameters) {
  std::string text = fmt::format(R"({{"name": "{}")", name);
  if (!type.empty()) text += fmt::format(R"(, "type": "{}")", type);
  if (!parameters.empty()) text += fmt::format(R"(, "parameters": [{}])", parameters);
  return text + "}";
}

std::string SmallLevel::Number(const std::string& name, float value) {
  return fmt::format(R"({{"name": "{}", "Float": {}}})", name, value);
}

void SmallLevel::Start(const SmallLevelSpec& spec) {
  std::string rows;
  for (const std::string& row : spec.board) rows += (rows.empty() ? "\"" : ",\n \"") + row + "\"";
  // Goals and extensions are inserted as complete lists, brackets included, while the rows and the
  // legend get theirs from this template.
  const std::string level = fmt::format(R"({{"$type": "LevelObject", "LevelInfo": {{
    "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "movesCount": {},
    "colorsToGenerate": ["Red", "Green", "Blue", "Yellow"],
    "goals": {}, "extensions": {},
    "board": [{}],
    "legend": {{{}}}}}}})",
                                        spec.moves, spec.goals.empty() ? kEndlessGoal : spec.goals, spec.extensions,
                                        rows, Legend(spec.legend));
  // The level has to be in place before the scene loads, since the scene starts playing from it.
  AddResource("Level_Assets/level_1.json", level);
  StartClock();
  InjectConfiguration();
  LoadScene("Match3");
  const bool waiting = WaitFor(
      [this] {
        const RunTimeData* hub = RunTimeData::SharedInstance();
        const SessionInfo* session = hub ? hub->Current() : nullptr;
        // The order matters: Rule uses the current session without a check, so the session is
        // tested first while the scene is still starting.
        return session && session->IsPlaying && Rule().IsInit && Rule().IsControlAvaliable();
      },
      30);
  ASSERT_TRUE(waiting) << "the level never waited for a move";
  // A board without a move is shuffled as it is built, and then no chip stands where the test put it.
  const std::map<char, ItemColor> colors{
      {'r', ItemColor::Red}, {'g', ItemColor::Green}, {'b', ItemColor::Blue}, {'y', ItemColor::Yellow}};
  for (std::size_t row = 0; row < spec.board.size(); ++row) {
    for (std::size_t column = 0; column < spec.board[row].size(); ++column) {
      const auto color = colors.find(spec.board[row][column]);
      // Other letters are skipped before At is called, which throws where there is no cell. A test
      // that gives r, g, b or y another colour in its legend would fail the check below.
      if (color == colors.end()) continue;
      // Rows are written from the top, but y counts from the bottom: in a board of five rows, row
      // 0 is y = 4.
      const Slot& slot = At(static_cast<int>(column), static_cast<int>(spec.board.size() - 1 - row));
      ASSERT_EQ(slot.Color(), color->second) << "the board was shuffled: give it a move";
    }
  }
}

// Valid only while a session runs, and only for a level with the match-three rule, which Start
// writes into each level.
MatchThreeSwapRule& SmallLevel::Rule() const {
  return static_cast<MatchThreeSwapRule&>(RunTimeData::SharedInstance()->Current()->Rule());
}

Slot& SmallLevel::At(int x, int y) const {
  const RunTimeData* hub = RunTimeData::SharedInstance();
  Slot* slot = hub && hub->SlotManager ? hub->SlotManager->All.Get({x, y}) : nullptr;
  // Throwing ends the test with the coordinates in the message instead of handing out a reference
  // to nothing.
  if (!slot) throw std::runtime_error(fmt::format("no board, or no cell ({}, {})", x, y));
  return *slot;
}

void SmallLevel::Swap(Vec2i from, Side side) {
  Rule().SwapByPlayer(&At(from.x, from.y), side);
  // One frame passes so that the swap can get under way before Settle asks whether the board is
  // still.
  Tick();
  Settle();
}

void SmallLevel::Settle() {
  const bool settled = WaitFor(
      [this] {
        const PlayingMode mode = Rule().CurrentMode();
        // Control may never return once a level is over, so its end modes count as settled too,
        // though not while a swap is still running.
        return !Rule().IsSwapping() && (Rule().IsControlAvaliable() || mode == PlayingMode::None ||
                                        mode == PlayingMode::YouWin || mode == PlayingMode::OutOfMoves);
      },
      30);
  ASSERT_TRUE(settled) << "the board never came to rest";
}

}  // namespace ember
