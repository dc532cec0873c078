/*
 * Keeps one level's moves, score, goals and window on a private copy of the level record. The
 * constructor's order is fixed: the copy, the colour mask and the rule must exist before
 * `BakeColors` hands them to the baker, and the goals are made after the bake. During play, moves
 * are spent from the copy, a change of score or stars raises project events, and the first
 * unfinished deep goal steers the window. The ready-match test reads the record's colours into a
 * grid by cell, where a missing cell counts as having no colour.
 */
#include "puzzle/board/session/session_info.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "engine/core/error.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/roots/resource_root.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/i_deep_level_goal.h"
#include "puzzle/board/session/session_assistant.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/boosters/character/cumulitive_booster.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/rules/matching/color_baker.h"
#include "puzzle/rules/pipeline/deep_level_edges.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/hud/move_counter_ui.h"

namespace ember {
namespace {

/// Runs of this length in the record's colours are a ready match.
constexpr int kMatchLength = 3;

/// One walk along a line: a run grows over equal colours, and a cell without a colour breaks it.
struct ColorRun {
  ItemColor color = ItemColor::Unknown;
  int length = 0;

  /// Takes the next cell's colour, and tells whether the run has just become a match.
  bool Extend(ItemColor next) {
    if (next == ItemColor::Unknown) {
      *this = {};
    } else if (next == color) {
      ++length;
    } else {
      *this = {next, 1};
    }
    // Equality reports the match once, when it forms: four equal colours in a row give false,
    // false, true, false.
    return length == kMatchLength;
  }
};

}  // namespace

SessionInfo::SessionInfo(SessionAssistant& assistant) : _assistant(&assistant) {
  SetEndlessMoves();
  // Spent and added moves go to this copy, so the loaded record keeps its full `movesCount` for
  // the next session.
  _design = std::make_unique<LevelDesign>(GetLevelDesign().Clone());
  SetMask();
  // A record that names no rule plays by the catalogue's first one.
  _rule = Content().Emit<LevelRule>(_design->type ? &_design->type.Root() : nullptr);
  // `Rule()` dereferences `_rule` without a test, so a session without a rule must not come into
  // being.
  if (!_rule) throw EngineError("The content catalogue has no level rule for the level " + _design->Name);
  // The whole area for now; on a deep level `AddModes` moves its row to the window.
  ActiveArea = _design->Area();
  BakeColors();
  AddModes();
  ShowMoves();
  MakeCumulitiveBooster();
}

void SessionInfo::MakeCumulitiveBooster() {
  if (!_design->CumulitiveBooster) return;
  Node& copy = Content().CreateNewCopy(_design->CumulitiveBooster.Root());
  auto* booster = copy.Get<ember::CumulitiveBooster>();
  // A template that is no character booster leaves the level without one.
  if (!booster) {
    copy.Destroy();
    return;
  }
  copy.SetParent(&_rule->GetNode(), Keep::LocalPlace);
  copy.SetActive(true);
  CumulitiveBooster = booster;
}

// Defined where `LevelDesign` is a complete type, which the `unique_ptr` needs to delete it.
SessionInfo::~SessionInfo() = default;

const LevelDesign& SessionInfo::GetLevelDesign() const { return *_assistant->LevelAssistant().Current; }

ember::Content& SessionInfo::Content() const { return _assistant->Content(); }

ember::FieldAssistant& SessionInfo::FieldAssistant() const { return _assistant->FieldAssistant(); }

void SessionInfo::SetEndlessMoves() {
  const AssetsContext& assets = Contexts::sharedInstance().assets;
  const GameConfigManager* config = assets.hasResourceRoot() ? assets.resourceRoot().value->GameConfig.Get() : nullptr;
  // The resource root's configuration goes first and the assistant's own is the fallback; with
  // neither, `IsEndlessMoves` keeps its false.
  if (!config) config = _assistant->GameConfig.Get();
  const int level = _assistant->LevelAssistant().CurrentLevelNumber;
  if (!config) return;
  const std::vector<int>& endless = config->LevelsWithEndlessMoves();
  IsEndlessMoves = std::find(endless.begin(), endless.end(), level) != endless.end();
}

void SessionInfo::SetMask() {
  ColorMask.clear();
  for (const ItemColor color : _design->colorsToGenerate) ColorMask.emplace_back(color, color);
}

void SessionInfo::BakeColors() {
  Baker baker(_assistant, *_design, _rule.Get(), ColorMask);
  // The 100th bake is kept whatever it gives: the first matching step clears a match that is left.
  for (int bakes = 1;; ++bakes) {
    baker.Bake();
    // The test follows the bake, so there is at least one bake: if the third is the first without
    // a ready match, the loop ends with `bakes` at 3.
    if (!CheckMatch3() || bakes >= kMaxBakes) break;
  }
}

void SessionInfo::AddModes() {
  ember::FieldAssistant& field = FieldAssistant();
  for (LevelGoalInfo& record : _design->goals) {
    // A record without a prefab, or whose prefab yields no goal, is passed over and does not hold
    // up completion.
    if (!record.prefab) continue;
    auto* goal = Content().Emit<ALevelGoal>(&record.prefab.Root(), true);
    if (!goal) continue;
    goal->GetNode().SetParent(field.SceneFolder.Get(), Keep::LocalPlace);
    Utils::Reset(goal->GetNode());
    goal->SetInfo(record, this, nullptr);
    _goals.emplace_back(goal);
  }
  if (!_design->deep) return;

  const IDeepLevelGoal* deepGoal = nullptr;
  for (const Ref<ALevelGoal>& goal : _goals) {
    deepGoal = goal.As<IDeepLevelGoal>();
    if (deepGoal) break;
  }
  const bool startsAtBottom = deepGoal && deepGoal->GetDirection() == DeepLevelDirection::Up;
  // An upward goal starts at row 0; any other case, also no deep goal at all, starts at the top.
  // With a `deepHeight` of 20 and a field 9 rows high, the window begins at row 11 and reaches row
  // 19.
  DeepIndex = startsAtBottom ? 0 : _design->deepHeight - _design->fieldSize.y;
  ActiveArea.Position.y = DeepIndex;
  Content().Emit<DeepLevelEdges>();
}

void SessionInfo::ShowMoves() {
  if (MoveCounterUI* counter = _assistant->Info().MoveCounterUI.Get())
    counter->SetAmount(_design->movesCount, IsEndlessMoves);
}

// Moves.

void SessionInfo::BurnMove() {
  LevelRule& rule = Rule();
  rule.blockReactionsBeforeMove = false;
  // Advanced before the limit is tested, so `MatchDate` also grows on a call that has no move left
  // to spend.
  rule.MatchDate += 1;
  if (OutOfLimit()) return;
  _design->movesCount -= 1;
  if (!rule.IsBonusTimeStarted()) MovesMade += 1;
  // Raised after the count has dropped but before the counter is redrawn, so listeners read the
  // new number from the session.
  Project::OnMoveMade->Raise();
  ShowMoves();
}

bool SessionInfo::OutOfLimit() const {
  // Once the bonus starts, an endless level is limited like any other, by the moves the copy still
  // holds.
  if (IsEndlessMoves && !Rule().IsBonusTimeStarted()) return false;
  return _design->movesCount < 1;
}

int SessionInfo::GetMovesCount() {
  if (IsEndlessMoves && !Rule().IsBonusTimeStarted() && _design->movesCount < 1) {
    // Reading changes the session here: an endless level with 0 moves left is topped up to 10 and
    // keeps them.
    _design->movesCount += kEndlessMovesTopUp;
  }
  return _design->movesCount;
}

void SessionInfo::AddMove(int amount) {
  _design->movesCount += amount;
  ShowMoves();
  if (MoveCounterUI* counter = _assistant->Info().MoveCounterUI.Get()) counter->MovesFX(amount);
}

// Score and stars.

void SessionInfo::AddScorePoint(int count) {
  _score += count;
  Project::OnScoreChanged->Raise();
  const int stars = GetStarCount();
  if (stars == starCount) return;
  // Stored before the event, so listeners see the new value. A jump over two thresholds raises the
  // event once: with stars at 100, 200 and 300, going from 50 to 250 sets `starCount` to 2.
  starCount = stars;
  Project::OnReachedTheStar->Raise();
}

int SessionInfo::GetStarCount() const {
  // The highest threshold is tested first, since a score that reaches it passes the lower ones
  // too.
  if (_score >= _design->thirdStarScore) return 3;
  if (_score >= _design->secondStarScore) return 2;
  if (_score >= _design->firstStarScore) return 1;
  return 0;
}

// Sets the score alone: no event is raised, and `starCount` catches up at the next
// `AddScorePoint`.
void SessionInfo::ReachTheThiedStar() { _score = _design->thirdStarScore; }

bool SessionInfo::IsCompleteTarget() {
  if (_isCompleteTarget) return true;
  // `all_of` is true for an empty list, so a level without goals counts as complete at the first
  // question.
  _isCompleteTarget = std::ranges::all_of(_goals, [](const Ref<ALevelGoal>& goal) { return goal->IsComplete(); });
  return _isCompleteTarget;
}

bool SessionInfo::DeepIndexUpdate(bool force) {
  if (!_design->deep) return false;
  ALevelGoal* goal = nullptr;
  for (const Ref<ALevelGoal>& candidate : _goals) {
    // Finished goals are passed over, so the next deep goal in the list takes the window on. With
    // none left the window stays, even under `force`.
    if (!candidate->IsComplete() && candidate.As<IDeepLevelGoal>()) {
      goal = candidate.Get();
      break;
    }
  }
  if (!goal) return false;
  const int deepest = _design->deepHeight - _design->fieldSize.y;
  // The clamp keeps the window inside the record: with a `deepHeight` of 20 and 9 visible rows the
  // limit is 11, so index 10 plus a change of 3 gives 11. The cast cannot fail, because the loop
  // chose the goal by this same interface.
  const int index = std::clamp(DeepIndex + dynamic_cast<IDeepLevelGoal&>(*goal).ChangeDeepIndex(), 0, deepest);
  if (index == DeepIndex && !force) return false;
  DeepIndex = index;
  ActiveArea = _design->ActiveArea();
  ActiveArea.Position.y = DeepIndex;
  return true;
}

void SessionInfo::SetCumulitiveBonuseKilledChips(int count) {
  // Stored first, so a listener that asks the session gets the count the event carries.
  _cumulitiveBonuseKilledChips = count;
  CumulitiveBonuseKilledChipsChanged.Raise(count, GetLevelDesign().CumulitiveAmount);
}

// The ready-match test of the record.

ItemColor SessionInfo::GetColor(const ColorGrid& colors, Vec2i position) {
  const auto found = colors.find({position.x, position.y});
  return found == colors.end() ? ItemColor::Unknown : found->second;
}

bool SessionInfo::CheckSquare(const ColorGrid& colors, Vec2i a, Vec2i b, Vec2i c, Vec2i d) {
  const ItemColor color = GetColor(colors, a);
  // Testing only the first cell for `Unknown` is enough, since the other three must equal it.
  return color != ItemColor::Unknown && GetColor(colors, b) == color && GetColor(colors, c) == color &&
         GetColor(colors, d) == color;
}

bool SessionInfo::CheckMatch3() const { return HasReadyMatch(*_design); }

bool SessionInfo::HasReadyMatch(const LevelDesign& design) {
  const Vec2i size = design.fieldSize;
  const ColorGrid colors = ReadColors(design);
  for (int x = 0; x < size.x; ++x) {
    // A new run for each line keeps colours from joining across lines, such as two at the end of
    // one column and one at the start of the next.
    ColorRun run;
    for (int y = 0; y < size.y; ++y) {
      // No bounds test is needed at the last row and column: cells outside the grid read as
      // `Unknown`, so the square fails.
      if (CheckSquare(colors, {x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1})) return true;
      if (run.Extend(GetColor(colors, {x, y}))) return true;
    }
  }
  for (int y = 0; y < size.y; ++y) {
    ColorRun run;
    for (int x = 0; x < size.x; ++x) {
      if (run.Extend(GetColor(colors, {x, y}))) return true;
    }
  }
  return false;
}

SessionInfo::ColorGrid SessionInfo::ReadColors(const LevelDesign& design) {
  const Vec2i size = design.fieldSize;
  // Cells beyond the grid, such as the rows of a deep level below its window, have no colour here.
  const auto inGrid = [size](Vec2i position) {
    return position.x >= 0 && position.y >= 0 && position.x < size.x && position.y < size.y;
  };
  ColorGrid colors;
  for (const SlotSettings& cell : design.slots) {
    const SlotContent* chip = cell.Chip();
    if (!chip || !inGrid(cell.Position)) continue;
    if (const LevelParameter* color = level_parameters::Find(chip->parameters, SlotContent::kColorKey)) {
      // `emplace` keeps the first entry if two records name the same cell. A chip without the
      // parameter gets no entry and so breaks a run.
      colors.emplace(std::pair{cell.Position.x, cell.Position.y}, color->ItemColor);
    }
  }
  return colors;
}

}  // namespace ember
