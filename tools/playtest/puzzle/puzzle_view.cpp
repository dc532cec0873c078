#include "playtest/puzzle/puzzle_view.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/run_local.h"
#include "engine/core/type_name.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/node.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls/ui_button.h"
#include "playtest/screen.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/contents/content_interfaces.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/blockers/blocking_animal_block.h"
#include "puzzle/features/blockers/crate_block.h"
#include "puzzle/features/blockers/crypt_cover.h"
#include "puzzle/features/blockers/crypt_extension.h"
#include "puzzle/features/blockers/jar_of_jam.h"
#include "puzzle/features/blockers/jar_of_jam_extension.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/features/bombs/riddle_bomb.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/features/goals/carpet_goal.h"
#include "puzzle/features/goals/collection_goal.h"
#include "puzzle/features/goals/firefly_goal.h"
#include "puzzle/features/goals/free_treasure_goal.h"
#include "puzzle/features/goals/ingredients_goal.h"
#include "puzzle/features/goals/moving_way_goal.h"
#include "puzzle/features/mechanics/carpet.h"
#include "puzzle/features/mechanics/firefly_chip.h"
#include "puzzle/features/mechanics/ingredient_chip.h"
#include "puzzle/features/mechanics/treasure_state.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/boosters/booster_confirm_panel.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "puzzle/ui/tutorial/dialogue_helper.h"
#include "puzzle/ui/tutorial/dialogue_layer.h"
#include "puzzle/ui/tutorial/speech_bubble_match3.h"

namespace ember::playtest {
namespace {

SlotManager* Slots() {
  RunTimeData* hub = RunTimeData::SharedInstance();
  return hub ? hub->SlotManager.get() : nullptr;
}

std::optional<int> ColorOf(const ASlotContent* content) {
  const auto* colored = dynamic_cast<const IColored*>(content);
  if (!colored || !ItemColorUtils::IsPhysicalColor(colored->Color())) return std::nullopt;
  return static_cast<int>(colored->Color());
}

/// The colour named at the end of a goal property's name, as in "ColorGoal_Red".
std::optional<int> ColorNamedIn(const std::string& name) {
  const std::size_t underscore = name.rfind('_');
  if (underscore == std::string::npos) return std::nullopt;
  const std::string colorName = name.substr(underscore + 1);
  for (int value = 0; value < static_cast<int>(ItemColor::Unknown); ++value) {
    if (EnumName(static_cast<ItemColor>(value)) == colorName) return value;
  }
  return std::nullopt;
}

}  // namespace

LevelEnding::LevelEnding() {
  Project::OnLevelWin->Add(this, [this](LevelRule&) { End(LevelState::Won); });
  Project::OnLevelFailed->Add(this, [this](LevelRule&) { End(LevelState::Lost); });
  Project::OnOutOfMoves->Add(this, [this] { End(LevelState::Lost); });
}

void LevelEnding::End(LevelState state) {
  if (outcome) return;
  outcome = state;
  board = DescribeBoard();
}

SessionInfo* RunningSession() {
  RunTimeData* hub = RunTimeData::SharedInstance();
  return hub ? hub->Current() : nullptr;
}

LevelState CurrentLevelState() {
  SessionInfo* session = RunningSession();
  if (!session) return LevelState::Absent;
  LevelRule& rule = session->Rule();
  switch (rule.CurrentMode()) {
    case PlayingMode::YouWin:
      return LevelState::Won;
    case PlayingMode::YouLose:
    case PlayingMode::OutOfMoves:
      return LevelState::Lost;
    case PlayingMode::Wait: {
      const auto* swapRule = dynamic_cast<const MatchThreeSwapRule*>(&rule);
      const bool isReady = session->IsPlaying && rule.IsInit && (!swapRule || swapRule->IsControlAvaliable());
      return isReady ? LevelState::WaitingForMove : LevelState::Busy;
    }
    default:
      return session->IsPlaying || rule.Mode != PlayingMode::None ? LevelState::Busy : LevelState::Absent;
  }
}

namespace {

/// The goals of pieces that are still open: what they count, or the bees they lead, is worth wearing down.
std::vector<const ALevelGoal*> OpenCollectionGoals() {
  std::vector<const ALevelGoal*> open;
  const SessionInfo* session = RunningSession();
  if (!session) return open;
  for (const Ref<ALevelGoal>& goal : session->Goals()) {
    const ALevelGoal* live = goal.Get();
    const bool countsPieces = goal.As<CollectionGoal>() || goal.As<MovingWayGoal>();
    if (live && countsPieces && !live->IsComplete()) open.push_back(live);
  }
  return open;
}

/// What a goal would value hitting: what it collects, and what sends it its items, as a magic hat does.
bool IsWanted(const ASlotContent* content, const std::vector<const ALevelGoal*>& goals) {
  return content &&
         std::ranges::any_of(goals, [content](const ALevelGoal* goal) { return goal->EvaluateContent(*content) > 0; });
}

/// A match that clears a cell on an ingredient's way down lets it sink.
void ReadIngredientWays(BoardSnapshot& board) {
  const SessionInfo* session = RunningSession();
  if (!session) return;
  for (const Ref<ALevelGoal>& goal : session->Goals()) {
    const auto* ingredients = goal.As<IngredientsGoal>();
    if (!ingredients || ingredients->IsComplete()) continue;
    for (const Ref<IngredientChip>& ingredient : ingredients->IngredientsOnTheField()) {
      if (!ingredient) continue;
      for (const Ref<Slot>& cell : ingredient->PathToHolder) {
        if (cell && BoardSnapshot::Contains(cell->Position)) ++board.PiecesAround(cell->Position);
      }
    }
  }
}

/// Whether a match beside the content wears it down, as it does a box, rather than leaving it be, as it does a chip
/// of a colour, a jar, the chains that hold a chip and join its matches, or a penguin, which only a blast on its cell
/// catches.
bool IsWornByMatchesBeside(const ASlotContent& content) {
  if (dynamic_cast<const BlockingAnimalBlock*>(&content)) return false;
  const bool joinsMatches = content.CanBeMatched && content.Colored();
  return content.CanReceiveDamage() && !(dynamic_cast<const AChip*>(&content) && content.Colored()) &&
         !(dynamic_cast<const ABlock*>(&content) && joinsMatches);
}

/// The content that a match through the cell takes: its chip, or a block over the chip that joins the chip's matches.
const ASlotContent* MatchedContent(const Slot& slot) {
  const ASlotContent* top = slot.CurrentContent();
  return top && top->CanBeMatched ? top : nullptr;
}

/// Counts, for a match through `cell`, the wanted blockers beside it that such a match wears down.
void ReadWornPiecesBeside(const SlotManager& slots, Vec2i cell, const std::vector<const ALevelGoal*>& goals,
                          BoardSnapshot& board) {
  for (const Side side : SideExtension::OnlyStraightSides) {
    const Slot* beside = slots.AllActive.Get(cell + SideExtension::ToVector2Int(side));
    const ASlotContent* top = beside ? beside->CurrentContent() : nullptr;
    if (!top || !IsWornByMatchesBeside(*top) || !IsWanted(top, goals)) continue;
    // A crate gives way only to a match of its own colour.
    const std::optional<int> crateColor = dynamic_cast<const CrateBlock*>(top) ? ColorOf(top) : std::nullopt;
    if (crateColor) {
      ++board.PiecesAround(cell, *crateColor);
    } else {
      ++board.PiecesAround(cell);
    }
  }
}

void ReadGoalPieces(const SlotManager& slots, BoardSnapshot& board) {
  ReadIngredientWays(board);
  const std::vector<const ALevelGoal*> goals = OpenCollectionGoals();
  if (goals.empty()) return;
  for (const auto& [cell, ref] : slots.AllActive) {
    const Slot* slot = ref.Get();
    if (!slot || !BoardSnapshot::Contains(cell)) continue;
    board.At(cell).isGoalPiece = IsWanted(MatchedContent(*slot), goals);
    // Glass under the place breaks with the chip that a match clears there.
    for (const Ref<ASlotModifier>& modifier : slot->Modifiers) {
      if (IsWanted(modifier.Get(), goals) && !slot->IsBlockedByContent()) ++board.PiecesAround(cell);
    }
    ReadWornPiecesBeside(slots, cell, goals, board);
  }
}

/// Open goals of one kind.
template <class Goal>
std::vector<const Goal*> OpenGoals() {
  std::vector<const Goal*> open;
  if (const SessionInfo* session = RunningSession()) {
    for (const Ref<ALevelGoal>& goal : session->Goals()) {
      const auto* wanted = goal.As<Goal>();
      if (wanted && !wanted->IsComplete()) open.push_back(wanted);
    }
  }
  return open;
}

/// The treasures still hidden: a chip over one of their cells is worth matching, as it breaks what lies under it,
/// and so is a match beside a blocker over one.
void ReadTreasureCell(const SlotManager& slots, Vec2i cell, BoardSnapshot& board) {
  const Slot* slot = slots.AllActive.Get(cell);
  if (!slot || !BoardSnapshot::Contains(cell) || !slot->HasTreasureBlocker()) return;
  const ASlotContent* top = slot->CurrentContent();
  if (top && top->TreasureBlocker && IsWornByMatchesBeside(*top)) {
    for (const Side side : SideExtension::OnlyStraightSides) {
      const Vec2i beside = cell + SideExtension::ToVector2Int(side);
      if (BoardSnapshot::Contains(beside)) ++board.PiecesAround(beside);
    }
  } else if (slot->Chip() && !slot->Cover) {
    // What lies under the chip breaks as a match takes the chip of the place, whichever chip that is.
    ++board.PiecesAround(cell);
  }
}

void ReadTreasurePieces(const SlotManager& slots, BoardSnapshot& board) {
  for (const FreeTreasureGoal* goal : OpenGoals<FreeTreasureGoal>()) {
    if (!goal->TreasureState()) continue;
    for (const TreasureState::State& treasure : goal->TreasureState()->Cache) {
      for (const Vec2i& cell : treasure.Positions) ReadTreasureCell(slots, cell, board);
    }
  }
}

/// Fireflies of the colours that a firefly goal still wants are worth matching.
void ReadFireflies(const SlotManager& slots, BoardSnapshot& board) {
  const std::vector<const FireflyGoal*> goals = OpenGoals<FireflyGoal>();
  if (goals.empty()) return;
  for (const auto& [cell, ref] : slots.AllActive) {
    const Slot* slot = ref.Get();
    const auto* firefly = slot ? dynamic_cast<const FireflyChip*>(slot->Chip()) : nullptr;
    if (!firefly || !BoardSnapshot::Contains(cell) || slot->IsBlockedByContent()) continue;
    board.At(cell).isGoalPiece |= std::ranges::any_of(
        goals, [firefly](const FireflyGoal* goal) { return goal->ColorTarget[firefly->Color()] > 0; });
  }
}

void ReadCarpet(const SlotManager& slots, BoardSnapshot& board) {
  board.wantsCarpet = !OpenGoals<CarpetGoal>().empty();
  for (const auto& [cell, ref] : slots.AllActive) {
    const Slot* slot = ref.Get();
    if (slot && BoardSnapshot::Contains(cell) && Carpet::HasCarpet(*slot)) board.SetCarpet(cell);
  }
}

}  // namespace

BoardSnapshot ReadBoard() {
  BoardSnapshot board;
  SlotManager* slots = Slots();
  if (!slots) return board;
  ReadGoalPieces(*slots, board);
  ReadTreasurePieces(*slots, board);
  ReadCarpet(*slots, board);
  for (const auto& [cell, ref] : slots->AllActive) {
    const Slot* slot = ref.Get();
    if (!slot || !BoardSnapshot::Contains(cell)) continue;
    BoardCell& seen = board.At(cell);
    seen.isActive = slot->IsActiveSlot;
    const AChip* chip = slot->Chip();
    seen.canSwap = chip && !slot->IsBlockedByContent() && !slot->IsBlockedByTutor && Slot::IsInteractive(*slot);
    // A coloured special chip, such as an airplane, is not matched by its colour; the chains over a chip are
    // matched by the chip's.
    const ASlotContent* matched = MatchedContent(*slot);
    seen.color = matched && (matched == chip || dynamic_cast<const ABlock*>(matched)) ? ColorOf(matched) : std::nullopt;
    const auto* bomb = dynamic_cast<const IBomb*>(chip);
    seen.isSwapBomb = bomb && bomb->ActivatesBySwap();
    seen.isSpecial = bomb != nullptr;
    seen.isColorBomb = dynamic_cast<const RiddleBomb*>(chip) != nullptr;
  }
  ReadFireflies(*slots, board);
  return board;
}

GoalWeights ReadGoals() {
  GoalWeights weights;
  SessionInfo* session = RunningSession();
  if (!session) return weights;
  std::vector<ALevelGoal::GoalPropertyInfo> properties;
  for (const Ref<ALevelGoal>& goal : session->Goals()) {
    // A firefly goal names its colours too, but wants its fireflies, not every chip of those colours.
    const ALevelGoal* live = goal.Get();
    if (live && !dynamic_cast<const FireflyGoal*>(live)) live->GetCurrentCount(properties);
  }
  for (const ALevelGoal::GoalPropertyInfo& property : properties) {
    if (const std::optional<int> color = ColorNamedIn(property.name)) {
      weights.remainingByColor.emplace_back(*color, property.factCount);
    }
  }
  // Crypts open with the plain chips of their colours, and jars fill with them.
  for (const auto& [color, crypt] : CryptExtension::GetCrypts()) {
    if (crypt) weights.remainingByColor.emplace_back(static_cast<int>(color), crypt->Count());
  }
  if (const std::optional<JarOfJamExtension::JarsByColor>& jars = *JarOfJamExtension::Jars) {
    for (const auto& [color, waiting] : *jars) {
      for (const Ref<JarOfJam>& jar : waiting) {
        if (jar) weights.remainingByColor.emplace_back(static_cast<int>(color), jar->Count());
      }
    }
  }
  return weights;
}

namespace {

/// The cells that the tutorial leaves open while the confirm panel says that a booster waits for its target.
std::vector<Vec2i> BoosterTargets(RunTimeData* hub) {
  std::vector<Vec2i> open;
  if (!hub || !hub->Info || !hub->SlotManager) return open;
  const BoosterConfirmPanel* confirm = hub->Info->BoosterConfirm.Get();
  if (!confirm || !confirm->GetNode().IsActive()) return open;
  bool anyBlocked = false;
  for (const auto& [cell, ref] : hub->SlotManager->All) {
    const Slot* slot = ref.Get();
    if (!slot) continue;
    anyBlocked = anyBlocked || slot->IsBlockedByTutor;
    if (!slot->IsBlockedByTutor && slot->IsActiveSlot) open.push_back(cell);
  }
  return anyBlocked ? open : std::vector<Vec2i>{};
}

}  // namespace

DialogueRequest ReadDialogue() {
  DialogueRequest request;
  RunTimeData* hub = RunTimeData::SharedInstance();
  if (hub && hub->RuntimeContentManager) {
    if (const DialogueHelper* finger = hub->RuntimeContentManager->Find<DialogueHelper>()) {
      if (finger->GetNode().IsActive()) request.fingerPath = finger->slots;
    }
  }
  const DialogueLayer* layer = DialogueLayer::Main();
  const SpeechBubbleMatch3* bubble = layer ? layer->bubble.Get() : nullptr;
  UiButton* tap = bubble ? bubble->clickHandler.Get() : nullptr;
  if (tap && tap->GetNode().IsActive() && tap->IsUsable()) request.bubbleTap = &tap->GetNode();
  if (const Canvas* front = layer ? layer->canvas.Get() : nullptr) {
    for (Node* child : front->GetNode().Children()) {
      const BoosterButton* booster = child->Get<BoosterButton>();
      if (booster && child->IsActive() && booster->Button && booster->Button->IsUsable()) request.liftedBooster = child;
    }
  }
  request.boosterTargets = BoosterTargets(hub);
  return request;
}

bool IsTouchable(Vec2i cell) {
  SlotManager* slots = Slots();
  const Slot* slot = slots ? slots->All.Get(cell) : nullptr;
  return slot && !slot->IsBlockedByTutor && Slot::IsInteractive(*slot);
}

std::optional<ChosenSwap> GameMove() {
  SessionInfo* session = RunningSession();
  const auto* rule = session ? dynamic_cast<const MatchThreeSwapRule*>(&session->Rule()) : nullptr;
  if (!rule || rule->Moves.Count() == 0) return std::nullopt;
  const Move& move = rule->Moves.Top();
  return ChosenSwap{move.From, move.To, move.Potential};
}

Node& CellNode(Vec2i cell) {
  SlotManager* slots = Slots();
  Slot* slot = slots ? slots->All.Get(cell) : nullptr;
  if (!slot) throw std::runtime_error(fmt::format("the board has no cell ({}, {})", cell.x, cell.y));
  return slot->GetNode();
}

Vec2 CellOnScreen(Vec2i cell) {
  // While a lesson's line is up the board takes the touches that land on the interface too, such as on the bubble's
  // tail where it runs across the cells.
  const Node& node = CellNode(cell);
  return *Dialogue::InteractiveGUI ? TouchPointThroughInterface(node) : TouchPoint(node);
}

namespace {

// Kept apart from the walk over the board: clang-tidy 16's optional-access check crashes on the two together.
std::string DescribeContent(const ASlotContent& content) {
  const std::optional<int> color = ColorOf(&content);
  return color ? fmt::format(" {}:{}", content.GetNode().name, *color) : " " + content.GetNode().name;
}

/// "ember::Routine ember::LevelRule::MainSessionLoop()" as "LevelRule::MainSessionLoop".
std::string_view ShortFunctionName(std::string_view name) {
  name = name.substr(0, name.find('('));
  if (const std::size_t space = name.rfind(' '); space != std::string_view::npos) name.remove_prefix(space + 1);
  constexpr std::string_view kNamespace = "ember::";
  if (name.starts_with(kNamespace)) name.remove_prefix(kNamespace.size());
  return name;
}

/// Each content as its name and cell.
std::string NamesAndCells(const std::vector<Ref<ALiveContent>>& contents) {
  std::vector<std::string> names;
  for (const Ref<ALiveContent>& ref : contents) {
    const ALiveContent* content = ref.Get();
    if (!content) continue;
    const auto* inCell = dynamic_cast<const ASlotContent*>(content);
    const Slot* cell = inCell ? inCell->GetSlot() : nullptr;
    names.push_back(cell ? fmt::format("{} at ({},{})", content->GetNode().name, cell->X(), cell->Y())
                         : content->GetNode().name);
  }
  return fmt::format("{}", fmt::join(names, ", "));
}

/// The routines whose owners are in the puzzle's scene, each with where it was started and what it waits for; the
/// same routine started several times is told once, with its count.
std::string PuzzleRoutines(const Scene* puzzle) {
  std::vector<std::pair<std::string, int>> told;
  for (const RunningRoutineInfo& routine : Service<RoutineScheduler>().Running()) {
    if (!routine.owner || routine.owner->GetNode().GetScene() != puzzle) continue;
    std::string line = fmt::format("{} on {} waits for {}", ShortFunctionName(routine.origin.function_name()),
                                   routine.owner->GetNode().name, routine.waitsFor);
    const auto same = std::ranges::find(told, line, &std::pair<std::string, int>::first);
    if (same != told.end()) {
      ++same->second;
    } else {
      told.emplace_back(std::move(line), 1);
    }
  }
  std::vector<std::string> lines;
  for (const auto& [line, count] : told) lines.push_back(count > 1 ? fmt::format("{} (x{})", line, count) : line);
  return fmt::format("{}", fmt::join(lines, "; "));
}

}  // namespace

std::string DescribeBoard() {
  std::string text;
  if (SessionInfo* session = RunningSession()) {
    text += fmt::format("score {} moves {}\n", session->GetScore(), session->Design().movesCount);
  }
  SlotManager* slots = Slots();
  if (!slots) return text;
  for (const auto& [cell, ref] : slots->All) {
    const Slot* slot = ref.Get();
    if (!slot) continue;
    text += fmt::format("({},{})", cell.x, cell.y);
    for (const ASlotContent* content : slot->GetContentInLayersOrder()) text += DescribeContent(*content);
    text += '\n';
  }
  return text;
}

std::string DescribeWhatKeepsTheLevelBusy() {
  SessionInfo* session = RunningSession();
  if (!session) return "no session";
  LevelRule& rule = session->Rule();
  std::string text = fmt::format("mode {}", ToString(rule.CurrentMode()));
  if (!session->IsPlaying) text += ", not playing";
  if (!rule.IsInit) text += ", not started";
  if (const RuntimeContentManager* contents = RunTimeData::SharedInstance()->RuntimeContentManager.get()) {
    if (!contents->GravityLockers().empty()) text += "; gravity held by " + NamesAndCells(contents->GravityLockers());
    if (!contents->FallingList().empty()) text += fmt::format("; {} chips falling", contents->FallingList().size());
  }
  if (!rule.BeforePlayerMoveContentActivity.empty()) {
    text += "; the move waits for " + NamesAndCells(rule.BeforePlayerMoveContentActivity);
  }
  if (const std::string routines = PuzzleRoutines(rule.GetNode().GetScene()); !routines.empty()) {
    text += "; routines: " + routines;
  }
  return text;
}

}  // namespace ember::playtest
