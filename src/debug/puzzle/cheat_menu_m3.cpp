/*
 * Turns button presses and typed amounts into changes of the running puzzle level and of the
 * player's data. `CheatButtonPressed` matches ids against the hidden sequence through `index`,
 * while `OnUpdate` runs the time limit and refreshes the label of moves made. Each cheat looks up
 * the current session or the player's components when it is pressed and does nothing if what it
 * needs is absent. A restart goes through the shared loading component, by a separate path for
 * test levels.
 */
#include "debug/puzzle/cheat_menu_m3.h"

#include <optional>

#include "app/loading/loading.h"
#include "app/loading/scene_names.h"
#include "debug/town/cheat_input.h"
#include "debug/town/cheat_menu.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_text_input.h"
#include "engine/widgets/ui_text.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "social/analytics/analytics_vocabulary.h"
#include "social/analytics/firebase_manager.h"

namespace ember {
namespace {

// A missing field gives the same empty result as text that is not a whole number, so callers need
// only one test.
std::optional<int> WholeNumberOf(const Ref<UiTextInput>& field) {
  return field ? cheat_input::WholeNumber(field->text) : std::nullopt;
}

}  // namespace

CheatMenuM3::CheatMenuM3() : _contexts(Contexts::sharedInstance()) {}

void CheatMenuM3::CheatButtonPressed(const std::string& cheatButtonIDPressed) {
  // While the window is open, presses are not matched at all, so they cannot move `index`.
  if (isOpen || cheatButtinIDToPress.empty()) return;
  if (index < static_cast<int>(cheatButtinIDToPress.size()) &&
      cheatButtinIDToPress[static_cast<std::size_t>(index)] == cheatButtonIDPressed) {
    ++index;
  } else {
    // The press that breaks the sequence is not tried as its first id. For the sequence A, B, C,
    // the presses A, A, B, C do not open the window: the second A sets `index` to 0, and neither B
    // nor C matches A.
    actualTimer = defaultTimer;
    index = 0;
  }
  if (index < static_cast<int>(cheatButtinIDToPress.size())) return;
  index = 0;
  ShowCheatsMenu(true);
}

void CheatMenuM3::ShowCheatsMenu(bool show) {
  if (cheatsMenuCanvas) cheatsMenuCanvas->SetActive(show);
  // Set even when there is no canvas. Whatever closes the window has to come through here with
  // false, or `CheatButtonPressed` goes on ignoring the hidden sequence.
  isOpen = show;
}

void CheatMenuM3::WinCheat() {
  // The session is looked up on each press and not kept, since there may be none at the moment;
  // the press then does nothing.
  if (SessionInfo* session = runTimeData ? runTimeData->Current() : nullptr) session->Rule().Complete();
}

void CheatMenuM3::LoseCheat() {
  if (SessionInfo* session = runTimeData ? runTimeData->Current() : nullptr) session->Rule().Fail();
}

void CheatMenuM3::AddMoves() {
  SessionInfo* session = runTimeData ? runTimeData->Current() : nullptr;
  const std::optional<int> moves = WholeNumberOf(movesNumText);
  if (!session || !moves) return;
  session->AddMove(*moves - session->Design().movesCount);
}

void CheatMenuM3::AddBoosters() {
  PlayerDataContext& player = _contexts.playerData;
  const std::optional<int> amount = WholeNumberOf(boostersAmountText);
  // The component may exist while its value is still null, so both are tested before the value is
  // dereferenced.
  if (!amount || !player.hasBoosterData() || !player.boosterData().value) return;
  CheatMenu::AddToEveryBooster(*player.boosterData().value, *amount);
}

// The two amounts are written in place, so nothing that waits for a change of them hears of it.
void CheatMenuM3::SetGold() {
  PlayerDataContext& player = _contexts.playerData;
  const std::optional<int> coins = WholeNumberOf(_goldAmount);
  // An amount is written only over a component that already exists; none is created here.
  if (coins && player.hasCoins()) player.coins().value = SafeInt(*coins);
}

void CheatMenuM3::SetLives() {
  PlayerDataContext& player = _contexts.playerData;
  const std::optional<int> lives = WholeNumberOf(_livesAmount);
  if (lives && player.hasLives()) player.lives().value = SafeInt(*lives);
}

void CheatMenuM3::RestartLevel() {
  // `RestartTestLevel` is called only from this method and relies on this test, as it dereferences
  // the loading value without one of its own.
  if (!_contexts.shared.hasLoading() || !_contexts.shared.loading().value) return;
  // This path returns before the analytics below, so the restart of a test level is not reported
  // as a level start.
  if (SessionAssistant::HasTestData()) {
    RestartTestLevel();
    return;
  }
  _contexts.shared.loading().value->Load(SceneNames::Match3, true);
  if (FirebaseManager* analytics = Analytics()) {
    analytics->Match3LevelInfoStart(static_cast<int>(PreBoosterBuySource::Match3Restart));
    analytics->PreBoosterSource = PreBoosterBuySource::Match3Restart;
  }
}

// A test level stays set for the new start, and the level's loop stops at once. A level is always played over the
// town, whose scenes hold the game's configuration and whose entities hold the player's progress; wiping those, or
// putting the puzzle in the place of every scene, would leave the new level without them and the player without
// their progress. So, as for any level, the puzzle scene alone is loaded again.
void CheatMenuM3::RestartTestLevel() {
  if (runTimeData && runTimeData->SessionAssistant) runTimeData->SessionAssistant->PreventTestDataResetOnReload();
  Project::OnForceReload->Raise();
  _contexts.shared.loading().value->Load(SceneNames::Match3, true);
}

void CheatMenuM3::OnUpdate() {
  CountDown();
  ShowMovesMade();
}

void CheatMenuM3::CountDown() {
  // Time runs only while a sequence is under way, that is, after at least one matched id.
  if (actualTimer <= 0 || index <= 0) return;
  actualTimer -= GameTime::Delta();
  if (actualTimer > 0) return;
  // With 0.01 seconds left and a frame of 0.016, the time falls below zero: the matched ids are
  // forgotten and the full `defaultTimer` is set for the next try.
  index = 0;
  actualTimer = defaultTimer;
}

void CheatMenuM3::ShowMovesMade() {
  SessionInfo* session = runTimeData ? runTimeData->Current() : nullptr;
  // `_shownMovesMade` begins at -1, so a count of 0 is also written the first time. The count is
  // remembered only once there is a label to write it to.
  if (!session || !_movesMade || session->MovesMade == _shownMovesMade) return;
  _shownMovesMade = session->MovesMade;
  _movesMade->text = "MOVES MADE: " + std::to_string(_shownMovesMade);
}

void CheatMenuM3::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  // The strings are the keys by which fields and actions are known outside this class. They repeat
  // the members' spelling, `cheatButtinIDToPress` included, so renaming a member should leave its
  // string alone.
  fields("runTimeData", runTimeData);
  fields("cheatsMenuCanvas", cheatsMenuCanvas);
  fields("_movesMade", _movesMade);
  fields("movesNumText", movesNumText);
  fields("boostersAmountText", boostersAmountText);
  fields("_goldAmount", _goldAmount);
  fields("_livesAmount", _livesAmount);
  fields("isOpen", isOpen);
  fields("cheatButtinIDToPress", cheatButtinIDToPress);
  fields("index", index);
  fields("defaultTimer", defaultTimer);
  fields("actualTimer", actualTimer);
  fields.Action("CheatButtonPressed", this, &CheatMenuM3::CheatButtonPressed);
  fields.Action("ShowCheatsMenu", this, &CheatMenuM3::ShowCheatsMenu);
  fields.Action("WinCheat", this, &CheatMenuM3::WinCheat);
  fields.Action("LoseCheat", this, &CheatMenuM3::LoseCheat);
  fields.Action("AddMoves", this, &CheatMenuM3::AddMoves);
  fields.Action("AddBoosters", this, &CheatMenuM3::AddBoosters);
  fields.Action("SetGold", this, &CheatMenuM3::SetGold);
  fields.Action("SetLives", this, &CheatMenuM3::SetLives);
  fields.Action("RestartLevel", this, &CheatMenuM3::RestartLevel);
}

}  // namespace ember
