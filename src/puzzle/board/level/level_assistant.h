/// Turns a level number into the record that is played, and starts the session on it.
///
/// A level that the catalogue does not list, or whose file is found nowhere, starts nothing: that is logged and the
/// player goes back to the town.
#pragma once

#include <memory>

#include "engine/assets/asset_ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class LevelsAssetDecompose;
struct LevelProps;

/// Preference keys of the puzzle's test tools.
struct M3Paths {
  static constexpr std::string_view TargetLevelPrefKey = "TestLevel";
  static constexpr std::string_view TestTimeScaleKey = "TestTimeScale";
  static constexpr std::string_view LoadingReplayKey = "replay";
  /// Below the data folder.
  static constexpr std::string_view EditorMatch3Boosters = "EditorMatch3Boosters";
};

class LevelAssistant final : public Match3Root {
 public:
  static inline RunLocal<Ref<LevelAssistant>> Instance;

  /// Loads the level and starts its session; false, with the reason logged, when there is nothing to play. A loaded
  /// replay plays its own level, under that level's own number.
  bool StartLevel(int levelNumber);

  /// The number of the level in play, which is what the level's lessons and booster unlocks go by: the player's level
  /// in an ordinary game, the recorded level's during a replay. Before a level has started, the player's level.
  static int NumberInPlay();

  /// The record as loaded, shared with the catalogue; the session plays a clone of it.
  std::shared_ptr<LevelDesign> Current;
  /// The number of the level being played; 0 until one has started.
  int CurrentLevelNumber = 0;
  /// The built-in catalogue, when the scene names another; `GetInstance()` gives the one in force.
  AssetRef<LevelsAssetDecompose> LevelsDecompose;

  void Describe(Fields& fields) override;

 protected:
  void OnCreate() override;

 private:
  /// The catalogue entry to play: the replay's level when a replay is loaded, else the numbered one.
  const LevelProps* ChooseEntry(const LevelsAssetDecompose& catalogue, int levelNumber) const;
  bool IsReplaying() const;
  void GiveUp(const std::string& reason);
};

}  // namespace ember
