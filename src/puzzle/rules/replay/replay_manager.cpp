#include "puzzle/rules/replay/replay_manager.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/assets/preferences.h"
#include "engine/core/engine_log.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/controls/ui_button.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/rules/replay/recorder.h"

namespace ember {

ReplayManager::ReplayManager() = default;
ReplayManager::~ReplayManager() = default;

void ReplayManager::StartRecord(int randomSeed) {
  const LevelAssistant* levels = LevelAssistant::Instance->Get();
  const std::string levelName = levels && levels->Current ? levels->Current->Name : std::string();
  _recorder = std::make_unique<Recorder>(*this, randomSeed, levelName);
}

std::string ReplayManager::GetCurrentRecord() const {
  return _recorder ? _recorder->CurrentDataToJson() : std::string();
}

float ReplayManager::GameTimer() const { return static_cast<float>(static_cast<double>(_playingTicks) * kTickSeconds); }

void ReplayManager::SetGameTimer(float seconds) {
  _playingTicks = static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * kTicksPerSecond));
}

void ReplayManager::StartPlayback(LevelRule& /*rule*/) {
  // TODO(#5): feed the actions from the rule's node.
}

void ReplayManager::ReplaySwap(Position, Position) {}
void ReplayManager::ReplayTap(std::optional<Position>, std::optional<Position>) {}

void ReplayManager::ReplayButtonClick(int index) {
  if (index < 0 || index >= static_cast<int>(TrackedButtons.size())) return;
  if (UiButton* button = TrackedButtons[static_cast<std::size_t>(index)].Get()) button->Click();
}

void ReplayManager::ReplayClick(Position) {}
void ReplayManager::ReplayControlTap() {}

void ReplayManager::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("TrackedButtons", TrackedButtons);
  fields("_uiRaicaster", _uiRaicaster);
  fields("_useTimings", _useTimings);
}

void ReplayManager::OnCreate() { LoadRequestedReplay(); }

void ReplayManager::OnUpdate() {
  // TODO(#5): count only the ticks in which a session plays.
}

void ReplayManager::OnFocus(bool hasFocus) {
  if (!hasFocus && _recorder) _recorder->Save();
}

void ReplayManager::OnDestroy() {
  if (_recorder) _recorder->Save();
  GiveBackBoosters();
}

void ReplayManager::LoadRequestedReplay() {
  const std::string key(M3Paths::LoadingReplayKey);
  if (!Prefs().HasKey(key)) return;
  const std::string fileName = Prefs().GetString(key, ReplayData::kLastFileName);
  Prefs().DeleteKey(key);
  currentReplay = ReplayData::Load(fileName);
  if (!currentReplay) return;
  if (CanvasGroup* ui = _uiRaicaster.Get()) ui->interactable = false;
  _validationIndex = 0;
  M3Random::ValueGenerated->Add(this, &ReplayManager::Validate);
}

void ReplayManager::Validate(double value) {
  if (!currentReplay) return;
  if (!currentReplay->IsValidRandomValue(value, _validationIndex)) {
    EngineLog::Error("INVALID REPLAY!");
    EngineLog::Error(fmt::format("LAST VALID ACTION:{}", _lastReplayedAction ? _lastReplayedAction->ToJson() : ""));
    EngineLog::Error("DATA:\n" + currentReplay->ToJson());
    FinishReplay();
  }
  ++_validationIndex;
}

void ReplayManager::FinishReplay() {
  currentReplay.reset();
  M3Random::ValueGenerated->Remove(this, &ReplayManager::Validate);
  GiveBackBoosters();
  // TODO(#5): hand the running session's rule to the player.
  if (CanvasGroup* ui = _uiRaicaster.Get()) ui->interactable = true;
}

void ReplayManager::LendRecordedBoosters() {}

void ReplayManager::GiveBackBoosters() {
  if (!_realBoosters) return;
  *BoosterData::KeptForSaves = nullptr;
  _realBoosters.reset();
}

}  // namespace ember
