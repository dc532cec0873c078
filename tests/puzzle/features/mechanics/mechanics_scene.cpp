/*
 * Writes small levels as JSON and plays them in the real match scene, one finished move at a time.
 * MechanicsLevel() builds the text, Start() loads it and waits for the first move, and the move
 * helpers act through the level's rule, wait until the move is counted and then let the board come
 * to rest. State is read afresh from the shared RunTimeData, so the accessors need a session that
 * Start() has set up. A wait in these helpers that runs out throws, which ends the test instead of
 * letting it go on with a board in motion.
 */
#include "mechanics_scene.h"

#include <stdexcept>

#include <fmt/format.h>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/matching/move.h"

namespace ember {
namespace {

constexpr const char* kNeverMetGoal = R"([{"prefab": "puzzle/features/goals/color_collection_goal",
  "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 500}]}])";

std::string Plain(const char* color, bool generator) {
  // Doubled braces come out as single ones in the JSON. The generator is a second entry in the
  // same cell's list, after the chip.
  return fmt::format(R"([{{"name": "SimpleChip", "parameters": [{{"name": "color", "ItemColor": "{}"}}]}}{}])", color,
                     generator ? R"(, {"name": "SlotGenerator", "type": "Modifier"})" : "");
}

}  // namespace

std::string MechanicsLevel(const std::vector<std::string>& rows, const std::string& legend,
                           const MechanicsLevelOptions& options) {
  std::string board;
  for (const std::string& row : rows) board += (board.empty() ? "" : ", ") + fmt::format("\"{}\"", row);
  std::string keys;
  for (const auto& [key, color] : {std::pair{'r', "Red"}, {'g', "Green"}, {'b', "Blue"}, {'y', "Yellow"}}) {
    // Each colour gives two keys, so 'r' yields "r" for the plain chip and "R" for the one with a
    // generator. Every entry ends in a comma, so another member has to follow; when the test adds
    // no legend, an empty "_" entry fills that place.
    keys += fmt::format("\"{}\": {}, \"{}\": {},\n", key, Plain(color, false), static_cast<char>(std::toupper(key)),
                        Plain(color, true));
  }
  // The comma is part of the text, so a level without extensions gets neither the field nor a
  // stray comma.
  const std::string extensions = options.extensions.empty() ? "" : ",\n\"extensions\": " + options.extensions;
  return fmt::format(R"({{"$type": "LevelObject", "LevelInfo": {{
  "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "bonus": "puzzle/rules/BombsBonus",
  "movesCount": {}, "colorsToGenerate": {},
  "LevelProbabilityInfo": {{"Probabilities": [{{"ChipName": "SimpleChip", "Probabilities": [1, 1, 1, 1]}}]}},
  "goals": {}{}{},
  "board": [{}],
  "legend": {{{}{}}}}}}})",
                     options.moves, options.colors, options.goals.empty() ? kNeverMetGoal : options.goals, extensions,
                     options.fields, board, keys, legend.empty() ? std::string("\"_\": []") : legend);
}

void MechanicsScene::Start(const std::string& level) {
  // The file has to be in place before the scene loads, because the level is read from there.
  AddResource("Level_Assets/level_1.json", level);
  StartClock();
  InjectConfiguration();
  LoadScene("Match3");
  // Thrown, so that the test stops here too.
  if (!WaitFor([this] { return IsWaitingForMove(); }, 30))
    throw std::runtime_error("the level never waited for a move");
}

// The cast holds because MechanicsLevel() names MatchThreeSwapRule as the level's type; a level
// written by hand must do the same.
MatchThreeSwapRule& MechanicsScene::Rule() const { return static_cast<MatchThreeSwapRule&>(Session().Rule()); }

SessionInfo& MechanicsScene::Session() const { return *RunTimeData::SharedInstance()->Current(); }

Slot& MechanicsScene::At(int x, int y) const { return *RunTimeData::SharedInstance()->SlotManager->All.Get({x, y}); }

std::vector<std::string> MechanicsScene::NamesAt(int x, int y) const {
  std::vector<std::string> names;
  for (const ASlotContent* content : At(x, y).GetContentInLayersOrder()) names.push_back(content->GetNode().name);
  return names;
}

std::string MechanicsScene::ChipAt(int x, int y) const {
  const AChip* chip = At(x, y).Chip();
  // An empty cell gives an empty string, so tests can compare names without checking for a chip.
  return chip ? chip->GetNode().name : "";
}

bool MechanicsScene::IsWaitingForMove() const {
  const RunTimeData* hub = RunTimeData::SharedInstance();
  // Neither the hub nor a session need exist yet while the scene is loading, and Start() already
  // polls this then.
  const SessionInfo* session = hub ? hub->Current() : nullptr;
  if (!session || !session->IsPlaying) return false;
  const auto& rule = static_cast<const MatchThreeSwapRule&>(session->Rule());
  // The Wait mode alone is not enough: the rule must also be set up and be taking input.
  return rule.IsInit && rule.CurrentMode() == PlayingMode::Wait && rule.IsControlAvaliable();
}

void MechanicsScene::SwapAndSettle(Vec2i from, Side side) {
  // The count of moves is remembered first and watched before settling. Right after the swap the
  // rule may still be in Wait, and Settle() would then return before anything had happened.
  const int moves = Session().MovesMade;
  Rule().SwapByPlayer(&At(from.x, from.y), side);
  if (!WaitFor([this, moves] { return Session().MovesMade != moves; }, 3))
    throw std::runtime_error("the swap made no move");
  Settle();
}

void MechanicsScene::PlayAnyMove() {
  if (Rule().Moves.Count() == 0) throw std::runtime_error("the board has no move");
  const Move& move = Rule().Moves.Top();
  // A move from a cell to itself has no direction to swap in, so it is played by tapping.
  if (move.From == move.To) {
    // A bomb that goes off when tapped twice.
    const int moves = Session().MovesMade;
    Slot& bomb = At(move.From.x, move.From.y);
    Rule().TryTapOnBomb(&bomb, nullptr);
    Rule().TryTapOnBomb(&bomb, &bomb);
    if (!WaitFor([this, moves] { return Session().MovesMade != moves; }, 3))
      throw std::runtime_error("the tap made no move");
    Settle();
    return;
  }
  const Vec2i step = move.To - move.From;
  // The sign of the step picks the side, x before y: from (2, 1) to (2, 0) the step is (0, -1),
  // which gives Bottom.
  const Side side = step.x > 0 ? Side::Right : step.x < 0 ? Side::Left : step.y > 0 ? Side::Top : Side::Bottom;
  SwapAndSettle(move.From, side);
}

void MechanicsScene::Settle() {
  const bool settled = WaitFor(
      [this] {
        const RunTimeData* hub = RunTimeData::SharedInstance();
        const SessionInfo* session = hub ? hub->Current() : nullptr;
        // A session that is gone or no longer playing counts as settled; otherwise a move that
        // ends the level would wait until the time ran out.
        if (!session || !session->IsPlaying) return true;
        const PlayingMode mode = session->Rule().CurrentMode();
        return IsWaitingForMove() || mode == PlayingMode::YouWin || mode == PlayingMode::YouLose ||
               mode == PlayingMode::OutOfMoves || mode == PlayingMode::None;
      },
      30);
  if (!settled) throw std::runtime_error("the board never came to rest");
}

}  // namespace ember
