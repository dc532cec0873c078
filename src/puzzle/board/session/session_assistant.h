/// Starts a session for the loaded level: seeds the puzzle's generator, starts the recording of a replay, builds the
/// session and runs the level's rule. `Quit` ends a level at once.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class AChip;
class GameConfigManager;
class SessionInfo;

class SessionAssistant final : public Match3Root {
 public:
  SessionAssistant();
  ~SessionAssistant() override;

  void StartSession();
  void Quit();

  /// The running or last session; null before the first.
  SessionInfo* CurrentSession() const { return _currentSession.get(); }

  /// A level to play once, set by the developers' tools.
  static bool HasTestData();
  void PreventTestDataResetOnReload() { _needClearTestData = false; }
  void ClearTestData();

  /// The seed of a session that does not replay: the milliseconds of the local time.
  static int LiveSeed();

  /// Every chip template of the catalogue.
  std::vector<Ref<AChip>> ChipPrefabs;
  /// For the endless-moves list when the assets hold no resource root.
  AssetRef<GameConfigManager> GameConfig;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void AddRandomBomb();

  std::unique_ptr<SessionInfo> _currentSession;
  bool _needClearTestData = true;
};

}  // namespace ember
