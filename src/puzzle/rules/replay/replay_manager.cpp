/*
 * Runs a scene either as a recording or as a playback. OnCreate looks for a requested replay; if
 * one loads, it blocks the interface, attaches Validate to the generator and lends the recorded
 * boosters, and StartPlayback later starts a routine that calls PlayTick once a frame. Otherwise
 * StartRecord makes a Recorder, which reads the timer that OnUpdate advances. FinishReplay is the
 * common end for a finished and a failed playback, and OnDestroy covers a scene that is left
 * earlier.
 */
#include "puzzle/rules/replay/replay_manager.h"

#include <cmath>

#include <fmt/core.h>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/routines/waits.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/controls/ui_button.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/grid/side.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/session/control_assistant.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/rules/matching/match_three_swap_rule.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/rules/replay/recorder.h"

namespace ember {
namespace {

Vec2i CellOf(Position position) { return {position.X, position.Y}; }

// Gives null both without a session and when the session's rule is of another kind; a replayed
// swap or tap then does nothing.
MatchThreeSwapRule* SwapRuleOf(SessionInfo* session) {
  return session ? dynamic_cast<MatchThreeSwapRule*>(&session->Rule()) : nullptr;
}

}  // namespace

// Defined here because the header only declares Recorder, and the unique_ptr that owns it needs
// the whole type.
ReplayManager::ReplayManager() = default;
ReplayManager::~ReplayManager() = default;

void ReplayManager::StartRecord(int randomSeed) {
  const ember::LevelAssistant* levels = ember::LevelAssistant::Instance->Get();
  const std::string levelName = levels && levels->Current ? levels->Current->Name : std::string();
  // The recorder subscribes while it is built, so TrackedButtons and the control assistant must be
  // in place by now for their clicks to be recorded.
  _recorder = std::make_unique<Recorder>(*this, randomSeed, levelName);
}

std::string ReplayManager::GetCurrentRecord() const {
  return _recorder ? _recorder->CurrentDataToJson() : std::string();
}

// The time is worked out afresh from a whole number of ticks, so no rounding error builds up over
// a long level, and equal tick counts give equal floats in recording and playback.
float ReplayManager::GameTimer() const { return static_cast<float>(static_cast<double>(_playingTicks) * kTickSeconds); }

void ReplayManager::SetGameTimer(float seconds) {
  // A time given as a float may fall just short of its tick: 119.99999 must become 120, where
  // cutting off the fraction would give 119.
  _playingTicks = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * kTicksPerSecond));
}

void ReplayManager::StartPlayback(LevelRule& rule) {
  if (currentReplay) rule.StartRoutine(PlaybackRoutine(this, &rule));
}

// The playback runs on the rule's node, where the player's input loop would run, so that a replayed action reaches
// the rule at the same point of the tick as the recorded one did.
Routine ReplayManager::PlaybackRoutine(Ref<ReplayManager> self, Ref<LevelRule> rule) {
  // It waits before the first tick, so no action is played inside StartPlayback itself. Both
  // references are tested after each wait, because the manager or the rule may have gone in the
  // meantime.
  do {
    co_await NextFrame{};
  } while (self && rule && self->PlayTick(*rule));
}

bool ReplayManager::PlayTick(LevelRule& rule) {
  if (!currentReplay) return false;
  // Without a playing session the routine stays alive and tries again next frame; no action is
  // used up.
  if (!PlayingSession()) return true;
  if (_actionIndex >= currentReplay->Length()) {
    FinishReplay();
    return false;
  }
  const ReplayableAction* action = NextAction(rule);
  if (action && action != _lastReplayedAction) {
    // The action is noted and the index moved on before it is replayed, since replaying can draw
    // random values. Validate then names the right action in the log, and if it ends the replay,
    // the pointer that FinishReplay clears is not set again.
    _lastReplayedAction = action;
    ++_actionIndex;
    action->Replay(*this);
  }
  // The replayed action may itself have ended the replay through Validate.
  return currentReplay != nullptr;
}

const ReplayableAction* ReplayManager::NextAction(const LevelRule& rule) {
  // One action is returned for each call, so two actions recorded at 2.0 seconds are played in two
  // consecutive ticks.
  if (_useTimings) return currentReplay->GetAction(GameTimer(), _actionIndex);
  const PlayingMode mode = rule.CurrentMode();
  if (mode != PlayingMode::Wait && mode != PlayingMode::Booster) return nullptr;
  // Only waiting time adds up, and it is kept while the board is busy: 0.6 seconds of waiting, a
  // cascade and about 0.4 seconds more reach the pace of 1 second.
  _actionTimer += static_cast<float>(kTickSeconds);
  if (_actionTimer < kActionPace) return nullptr;
  _actionTimer = 0;
  return currentReplay->GetAction(_actionIndex);
}

Slot* ReplayManager::SlotAt(std::optional<Position> position) const {
  return position ? SlotManager().GetSlot(CellOf(*position)) : nullptr;
}

void ReplayManager::ReplaySwap(Position from, Position to) {
  if (MatchThreeSwapRule* rule = SwapRuleOf(Current())) {
    // The difference of the two cells turns back into the side that the recorder had added to the
    // first.
    rule->SwapByPlayer(SlotAt(from), SideExtension::ToSide(CellOf(to) - CellOf(from)));
  }
}

void ReplayManager::ReplayTap(std::optional<Position> pressed, std::optional<Position> selected) {
  if (MatchThreeSwapRule* rule = SwapRuleOf(Current())) rule->TryTapOnBomb(SlotAt(pressed), SlotAt(selected));
}

void ReplayManager::ReplayButtonClick(int index) {
  // The index comes from the file, and the list of this scene may be shorter than the one
  // recorded; such a click is passed over.
  if (index < 0 || index >= static_cast<int>(TrackedButtons.size())) return;
  if (UiButton* button = TrackedButtons[static_cast<std::size_t>(index)].Get()) button->Click();
}

void ReplayManager::ReplayClick(Position cell) { ControlAssistant().SimulateClick(CellOf(cell)); }

void ReplayManager::ReplayControlTap() { ember::ControlAssistant::SimulateTap(); }

void ReplayManager::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("TrackedButtons", TrackedButtons);
  fields("_uiRaicaster", _uiRaicaster);
  fields("_useTimings", _useTimings);
}

void ReplayManager::OnCreate() {
  Match3Root::OnCreate();
  LoadRequestedReplay();
}

void ReplayManager::OnUpdate() {
  if (PlayingSession()) ++_playingTicks;
}

void ReplayManager::OnFocus(bool hasFocus) {
  // Between its creation and the scene's end the recording lives only in memory, apart from these
  // saves.
  if (!hasFocus && _recorder) _recorder->Save();
}

void ReplayManager::OnDestroy() {
  if (_recorder) _recorder->Save();
  // For a scene left in the middle of a replay; after a finished one the boosters are already back
  // and this does nothing.
  GiveBackBoosters();
}

SessionInfo* ReplayManager::PlayingSession() const {
  SessionInfo* session = RunTimeData ? Current() : nullptr;
  return session && session->IsPlaying ? session : nullptr;
}

void ReplayManager::LoadRequestedReplay() {
  const std::string key(M3Paths::LoadingReplayKey);
  if (!Prefs().HasKey(key)) return;
  const std::string fileName = Prefs().GetString(key, ReplayData::kLastFileName);
  // The request is removed before the file is read, so it holds for one scene only, and a file
  // that fails to load is not tried again in the next.
  Prefs().DeleteKey(key);
  currentReplay = ReplayData::Load(fileName);
  if (!currentReplay) return;
  if (CanvasGroup* ui = _uiRaicaster.Get()) ui->interactable = false;
  _validationIndex = 0;
  // Validate counts draws from zero, so it must be attached before the first one; a missed draw
  // would shift all later comparisons by one.
  M3Random::ValueGenerated->Add(this, &ReplayManager::Validate);
  // The recording holds the inventory as the level found it when it was made. It is lent now, before the scene's
  // lessons look whether a booster is still to be taught, so that they find what they found then.
  LendRecordedBoosters();
}

void ReplayManager::Validate(double value) {
  if (!currentReplay) return;
  if (!currentReplay->IsValidRandomValue(value, _validationIndex)) {
    EngineLog::Error("INVALID REPLAY!");
    // The logging must come before FinishReplay, which destroys the replay and clears the last
    // action that these lines read.
    EngineLog::Error(fmt::format("LAST VALID ACTION:{}", _lastReplayedAction ? _lastReplayedAction->ToJson() : ""));
    EngineLog::Error("DATA:\n" + currentReplay->ToJson());
    FinishReplay();
  }
  ++_validationIndex;
}

void ReplayManager::FinishReplay() {
  currentReplay.reset();
  // The pointer refers to an action that the replay owned, so the two are cleared together.
  _lastReplayedAction = nullptr;
  M3Random::ValueGenerated->Remove(this, &ReplayManager::Validate);
  GiveBackBoosters();
  // Control is handed over once the replay is gone and the player's own boosters are back, so the
  // player does not spend recorded ones.
  if (SessionInfo* session = RunTimeData ? Current() : nullptr) session->Rule().StartControl();
  if (CanvasGroup* ui = _uiRaicaster.Get()) ui->interactable = true;
}

void ReplayManager::LendRecordedBoosters() {
  const BoosterData* recorded = currentReplay ? currentReplay->GetBoosterData() : nullptr;
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  // A second loan would take the lent boosters for the player's own and lose the real ones.
  if (!recorded || _realBoosters) return;
  _realBoosters = player.hasBoosterData() ? player.boosterData().value : nullptr;
  // A null here would mean that nothing is lent, so a player without an inventory gets an empty
  // one to be given back later.
  if (!_realBoosters) _realBoosters = std::make_shared<BoosterData>();
  *BoosterData::KeptForSaves = _realBoosters;
  // A copy is lent, so that boosters used during the level do not change the replay's own data.
  player.ReplaceBoosterData(recorded->Clone());
}

void ReplayManager::GiveBackBoosters() {
  if (!_realBoosters) return;
  *BoosterData::KeptForSaves = nullptr;
  Contexts::sharedInstance().playerData.ReplaceBoosterData(std::move(_realBoosters));
  // Passing with std::move only allows the callee to take the pointer; the reset makes sure that
  // LendsBoosters turns false.
  _realBoosters.reset();
}

}  // namespace ember
