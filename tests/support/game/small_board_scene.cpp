/*
 * Writes small puzzle levels as JSON and plays them in the puzzle scene. SmallBoardLevel joins the
 * drawn rows, a legend and the options into one text; Start installs that text, loads the scene
 * and blocks until the board takes a move. The other helpers keep no state and look the session up
 * through RunTimeData's shared instance, so Start has to come first. Moves go to the rule and end
 * in Settle, which turns a board that stays busy into an exception.
 */
#include "support/game/small_board_scene.h"

#include <cctype>
#include <utility>

#include <fmt/format.h>

#include "engine/core/type_name.h"
#include "engine/data/json.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/matching/move.h"

namespace ember {
namespace {

constexpr const char* kNeverMetGoal = R"([{"prefab": "puzzle/features/goals/color_collection_goal",
  "parameters": [{"name": "count", "Float": 1}, {"name": "count_0", "Float": 500}]}])";
constexpr double kPatienceSeconds = 30;
/// Long enough for a swap to be taken or sent back.
constexpr double kSwapSeconds = 3;
// Each pair yields two legend keys: the letter itself for the chip alone, and its capital for the
// chip with a generator.
constexpr std::pair<char, const char*> kPlainChips[] = {{'r', "Red"}, {'g', "Green"}, {'b', "Blue"}, {'y', "Yellow"}};

// The chip comes first and the generator second. DrawnColor reads only the first content of an
// entry, so it finds the colour with or without a generator.
std::string Plain(const char* color, bool generator) {
  return fmt::format("[{}{}]", PlainChip(color), generator ? R"(, {"name": "SlotGenerator", "type": "Modifier"})" : "");
}

/// The shared keys that the test's own legend leaves alone, then the test's.
std::string Legend(const std::string& own) {
  // The test's legend is a list of members without outer braces. It is parsed only to learn which
  // keys it defines; its text is appended below as it was written.
  const Json parsed = Json::Parse("{" + own + "}", "the test's legend");
  std::vector<std::pair<std::string, std::string>> keys;
  for (const auto& [key, color] : kPlainChips) {
    keys.emplace_back(std::string(1, key), Plain(color, false));
    keys.emplace_back(std::string(1, static_cast<char>(std::toupper(key))), Plain(color, true));
  }
  keys.emplace_back("_", "[]");
  std::string text;
  for (const auto& [key, contents] : keys) {
    // Leaving out a key that the test defines keeps it from standing twice in the object.
    if (!parsed.Find(key)) text += fmt::format("\"{}\": {},\n", key, contents);
  }
  // Every shared entry ends in a comma and a line break. With a legend of the test's own that
  // comma joins the two; without one the last two characters must go, or the object would end in a
  // comma. Nothing was skipped in that case, so there is always an entry to cut.
  return own.empty() ? text.substr(0, text.size() - 2) : text + own;
}

/// The colour of the plain chip that a legend entry starts with, when it names one.
std::optional<ItemColor> DrawnColor(const Json& entry) {
  if (!entry.IsArray() || entry.AsArray().empty()) return std::nullopt;
  const Json& first = entry.AsArray().front();
  const Json* name = first.Find("name");
  const Json* parameters = first.Find("parameters");
  if (!name || name->AsString() != "SimpleChip" || !parameters || !parameters->IsArray()) return std::nullopt;
  for (const Json& parameter : parameters->AsArray()) {
    const Json* color = parameter.Find("ItemColor");
    if (!color) continue;
    const std::optional<ItemColor> parsed = ParseEnum<ItemColor>(color->AsString());
    // A colour that does not parse or is not physical names no fixed chip, so the cell counts as
    // undrawn and is not checked.
    if (parsed && ItemColorUtils::IsPhysicalColor(*parsed)) return parsed;
  }
  return std::nullopt;
}

}  // namespace

// The name is fixed because Start stores the text as level 1. The options' further fields follow
// the extensions directly, which is why they must bring their own leading commas.
std::string SmallBoardLevel(const std::vector<std::string>& rows, const std::string& legend,
                            const SmallBoardOptions& options) {
  std::string board;
  // The rows "rgby" and "gXrb" become two quoted strings with a comma between them, and no rows at
  // all leave the array empty.
  for (const std::string& row : rows) board += (board.empty() ? "" : ", ") + fmt::format("\"{}\"", row);
  return fmt::format(R"({{"$type": "LevelObject", "LevelInfo": {{
  "Name": "level_1", "type": "puzzle/rules/MatchThreeSwapRule", "bonus": "puzzle/rules/BombsBonus",
  "movesCount": {}, "colorsToGenerate": {},
  "LevelProbabilityInfo": {{"Probabilities": [{{"ChipName": "SimpleChip", "Probabilities": [1, 1, 1, 1]}}]}},
  "goals": {}, "extensions": {}{},
  "board": [{}],
  "legend": {{{}}}}}}})",
                     options.moves, options.colors, options.goals.empty() ? kNeverMetGoal : options.goals,
                     options.extensions.empty() ? "[]" : options.extensions, options.fields, board, Legend(legend));
}

// Empty parts are left out instead of being written as empty fields. The parameters come without
// brackets, so several can be passed as one text joined by commas.
std::string ContentJson(std::string_view name, std::string_view type, std::string_view parameters) {
  std::string text = fmt::format(R"({{"name": "{}")", name);
  if (!type.empty()) text += fmt::format(R"(, "type": "{}")", type);
  if (!parameters.empty()) text += fmt::format(R"(, "parameters": [{}])", parameters);
  return text + "}";
}

std::string ColorJson(std::string_view color) {
  return fmt::format(R"({{"name": "color", "ItemColor": "{}"}})", color);
}

std::string NumberJson(std::string_view name, float value) {
  return fmt::format(R"({{"name": "{}", "Float": {}}})", name, value);
}

std::string PlainChip(std::string_view color) { return ContentJson("SimpleChip", {}, ColorJson(color)); }

// The level has to be added before the scene loads, as the scene plays what it finds under that
// path.
void SmallBoardScene::Start(const std::string& level, Shuffle shuffle) {
  AddResource("Level_Assets/level_1.json", level);
  StartClock();
  InjectConfiguration();
  LoadScene("Match3");
  if (!WaitFor([] { return IsWaitingForMove(); }, kPatienceSeconds)) {
    // A bare timeout would say nothing about the cause, so the message gathers the state that
    // IsWaitingForMove looks at, and then the errors taken from the game.
    std::string seen = "the level never waited for a move";
    const RunTimeData* hub = RunTimeData::SharedInstance();
    if (const SessionInfo* session = hub ? hub->Current() : nullptr) {
      const auto& rule = static_cast<const MatchThreeSwapRule&>(session->Rule());
      seen += fmt::format(": playing {}, ready {}, control {}, swapping {}, mode {}, busy {}", session->IsPlaying,
                          rule.IsInit, rule.IsControlAvaliable(), rule.IsSwapping(), static_cast<int>(rule.Mode),
                          rule.BeforePlayerMoveContentActivity.size());
    }
    for (const std::string& error : TakeErrors()) seen += "\n" + error;
    throw std::runtime_error(seen);
  }
  // Checked only now, because a shuffle happens while the board is being built.
  if (shuffle == Shuffle::Refused) ExpectChipsAsDrawn(level);
}

void SmallBoardScene::ExpectChipsAsDrawn(const std::string& level) {
  const Json info = Json::Parse(level, "the test's level").At("LevelInfo");
  const Json::Array& rows = info.At("board").AsArray();
  const Json& legend = info.At("legend");
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::string& keys = rows[row].AsString();
    for (std::size_t column = 0; column < keys.size(); ++column) {
      const Json* entry = legend.Find(std::string(1, keys[column]));
      const std::optional<ItemColor> drawn = entry ? DrawnColor(*entry) : std::nullopt;
      const auto x = static_cast<int>(column);
      // Rows are written from the top but y counts from the bottom: of two rows, the first is y =
      // 1 and the second y = 0.
      const auto y = static_cast<int>(rows.size() - 1 - row);
      // A lesson or a blocker may have put something else there before the first move; a shuffle moves plain chips.
      const bool isPlain = dynamic_cast<const SimpleChip*>(At(x, y).Chip()) != nullptr;
      if (drawn && isPlain && At(x, y).Color() != *drawn) {
        throw std::runtime_error(
            fmt::format("the chip drawn at ({}, {}) is not there: a board without a move is "
                        "shuffled as it is built, so give it one",
                        x, y));
      }
    }
  }
}

// The cast is unchecked and relies on the level naming MatchThreeSwapRule as its type, as
// SmallBoardLevel does.
MatchThreeSwapRule& SmallBoardScene::Rule() { return static_cast<MatchThreeSwapRule&>(Session().Rule()); }

Slot& SmallBoardScene::At(int x, int y) {
  const RunTimeData* hub = RunTimeData::SharedInstance();
  // A missing hub, slot manager or cell all end in the same exception, so callers never handle a
  // null slot.
  Slot* slot = hub && hub->SlotManager ? hub->SlotManager->All.Get({x, y}) : nullptr;
  if (!slot) throw std::runtime_error(fmt::format("no board, or no cell ({}, {})", x, y));
  return *slot;
}

std::vector<std::string> SmallBoardScene::NamesAt(int x, int y) {
  std::vector<std::string> names;
  for (const ASlotContent* content : At(x, y).GetContentInLayersOrder()) names.push_back(content->GetNode().name);
  return names;
}

std::string SmallBoardScene::ChipAt(int x, int y) {
  const AChip* chip = At(x, y).Chip();
  return chip ? chip->GetNode().name : "";
}

bool SmallBoardScene::IsWaitingForMove() {
  const RunTimeData* hub = RunTimeData::SharedInstance();
  const SessionInfo* session = hub ? hub->Current() : nullptr;
  if (!session || !session->IsPlaying) return false;
  const auto& rule = static_cast<const MatchThreeSwapRule&>(session->Rule());
  // Being in the waiting mode is not enough: the rule must also be set up, accept control and have
  // no swap under way.
  return rule.IsInit && rule.CurrentMode() == PlayingMode::Wait && rule.IsControlAvaliable() && !rule.IsSwapping();
}

void SmallBoardScene::SwapAndSettle(Vec2i from, Side side) {
  // The count is taken before the swap, because a change in it is the only sign that the board
  // accepted the move. Waiting for that change also keeps Settle from returning early on a board
  // that still looks idle.
  const int moves = Session().MovesMade;
  Rule().SwapByPlayer(&At(from), side);
  if (!WaitFor([moves] { return Session().MovesMade != moves; }, kSwapSeconds)) {
    throw std::runtime_error(fmt::format("the swap of ({}, {}) made no move", from.x, from.y));
  }
  Settle();
}

void SmallBoardScene::DragAndSettle(Vec2i from, Side side) {
  // A touch that follows the last one too soon would fall within the click lock.
  Wait(kClickLockSeconds);
  const Vec3 place = At(from).GetNode().Position();
  const Vec2 start(place.x, place.y);
  // The drag starts at the chip's own position and runs 0.8 in the direction of the side, short of
  // a whole cell.
  const Vec2 end = start + Vec2(SideExtension::X(side), SideExtension::Y(side)) * kDragLength;
  Rule().Control(true, true, false, start, false);
  // The second call moves the finger while it is held, and the tick lets the game see that before
  // the release. No move is demanded here, so a test that needs one has to compare MovesMade
  // itself.
  Rule().Control(false, true, false, end, false);
  Tick();
  Rule().Control(false, false, false, Vec2(0, 0), true);
  Tick();
  Settle();
}

void SmallBoardScene::PlayAnyMove() {
  if (Rule().Moves.Count() == 0) throw std::runtime_error("the board has no move");
  const Move& move = Rule().Moves.Top();
  if (move.From == move.To) {
    // A bomb that goes off when tapped twice.
    const int moves = Session().MovesMade;
    Slot& bomb = At(move.From);
    // The first tap has no earlier slot to go with it; the second passes the bomb as its own
    // predecessor, which makes the two a double tap.
    Rule().TryTapOnBomb(&bomb, nullptr);
    Rule().TryTapOnBomb(&bomb, &bomb);
    if (!WaitFor([moves] { return Session().MovesMade != moves; }, kSwapSeconds)) {
      throw std::runtime_error("the tap made no move");
    }
    Settle();
    return;
  }
  // A move from (2, 1) to (2, 2) gives the step (0, 1) and so Side::Top. Both the cell and the
  // side are passed on by value, so the list of moves may change during the swap.
  const Vec2i step = move.To - move.From;
  const Side side = step.x > 0 ? Side::Right : step.x < 0 ? Side::Left : step.y > 0 ? Side::Top : Side::Bottom;
  SwapAndSettle(move.From, side);
}

void SmallBoardScene::Settle() {
  const bool settled = WaitFor(
      [] {
        const RunTimeData* hub = RunTimeData::SharedInstance();
        const SessionInfo* session = hub ? hub->Current() : nullptr;
        // A session that is gone or no longer playing counts as rest, since no further move will
        // come from it.
        if (!session || !session->IsPlaying) return true;
        const PlayingMode mode = session->Rule().CurrentMode();
        return IsWaitingForMove() || mode == PlayingMode::YouWin || mode == PlayingMode::YouLose ||
               mode == PlayingMode::OutOfMoves || mode == PlayingMode::None;
      },
      kPatienceSeconds);
  if (!settled) throw std::runtime_error("the board never came to rest");
}

void SmallBoardScene::Explode(const std::vector<Vec2i>& cells) {
  Project::Slots slots;
  // All slots are looked up before anything is hit, so a wrong cell throws while the board is
  // still untouched.
  for (const Vec2i& cell : cells) slots.push_back(&At(cell));
  Project::OnAttackedSlots->Raise(slots);
  for (Slot* slot : slots) slot->HitAndScore(HitReason::Explosion, false);
}

}  // namespace ember
