/// Records every puzzle level that is not itself a replay, and plays a recorded one back.
///
/// A scene records unless the preference "replay" names a file of the replays folder when the scene is made; then it
/// plays that file: the session starts with the recorded seed and level, the board is made with the recorded
/// boosters, and the recorded actions are fed to the rule one a tick at most, from the same place in the tick as the
/// player's own input would be read. Every value that the puzzle's generator draws is compared with the recording;
/// the first that differs logs "INVALID REPLAY!" and hands the level to the player, as does the end of the actions.
///
/// Playing time (`GameTimer`) is counted in ticks of a playing session, so a recording and its playback agree on it
/// exactly, whatever the picture rate. The player's own boosters are kept aside while a replay lends the level the
/// recorded ones, from the moment the replay is loaded; they are what any save writes, and they come back when the
/// playback ends. The level is played under its own number, whatever the player's level (`LevelAssistant`).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/rules/replay/replay_data.h"

namespace ember {

class BoosterData;
class CanvasGroup;
class LevelRule;
class Recorder;
class SessionInfo;
class Slot;
class UiButton;

class ReplayManager final : public Match3Root, public ReplayContext {
 public:
  /// Without timings, an action is played after this much waiting for the player.
  static constexpr float kActionPace = 1.0f;

  ReplayManager();
  ~ReplayManager() override;

  /// Starts this scene's recording. Called by the session start when no replay is loaded.
  void StartRecord(int randomSeed);
  /// The recording as its file has it; empty when this scene does not record.
  std::string GetCurrentRecord() const;

  bool IsReplaying() const { return currentReplay != nullptr; }
  /// Whether the recorded boosters stand in for the player's.
  bool LendsBoosters() const { return _realBoosters != nullptr; }
  int ReplaySeed() const { return currentReplay ? currentReplay->Seed : 0; }
  std::string LevelName() const { return currentReplay ? currentReplay->LevelName : std::string(); }

  /// Seconds of playing time: ticks in which a session existed and played.
  float GameTimer() const;
  void SetGameTimer(float seconds);

  /// Called by the session start in place of handing the rule the player's input, when a replay is loaded.
  void StartPlayback(LevelRule& rule);

  // Where replayed actions land.
  void ReplaySwap(Position from, Position to) override;
  void ReplayTap(std::optional<Position> pressed, std::optional<Position> selected) override;
  void ReplayButtonClick(int index) override;
  void ReplayClick(Position cell) override;
  void ReplayControlTap() override;

  /// Buttons whose clicks are recorded and played back by their place in this list.
  std::vector<Ref<UiButton>> TrackedButtons;
  /// Blocks the interface while a replay plays, so that the player cannot press its buttons.
  Ref<CanvasGroup> _uiRaicaster;
  /// False plays the actions at a fixed pace instead of at their times.
  bool _useTimings = true;

  /// The replay being played, or null.
  std::unique_ptr<ReplayData> currentReplay;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnFocus(bool hasFocus) override;
  void OnDestroy() override;

  /// The session, while one plays.
  SessionInfo* PlayingSession() const;
  void LoadRequestedReplay();
  static Routine PlaybackRoutine(Ref<ReplayManager> self, Ref<LevelRule> rule);
  /// One tick of playback; false once it is over.
  bool PlayTick(LevelRule& rule);
  /// The next action, when its time has come.
  const ReplayableAction* NextAction(const LevelRule& rule);
  Slot* SlotAt(std::optional<Position> position) const;
  void Validate(double value);
  void FinishReplay();
  void LendRecordedBoosters();
  void GiveBackBoosters();

  std::unique_ptr<Recorder> _recorder;
  const ReplayableAction* _lastReplayedAction = nullptr;
  int _actionIndex = 0;
  int _validationIndex = 0;
  std::int64_t _playingTicks = 0;
  float _actionTimer = 0;
  /// The player's own inventory while a replay lends the level the recorded one.
  std::shared_ptr<BoosterData> _realBoosters;
};

}  // namespace ember
