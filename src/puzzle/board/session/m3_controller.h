/// The bridge between a level and the rest of the game. It lives outside the puzzle scene, listens to the puzzle's
/// events each time the scene loads, and turns a level's start, win, loss and restart into player data, saves,
/// analytics and popups.
///
/// Across one level: a life is taken at the start (not on level 1, not during endless lives), "last_level_failed" is
/// set and saved; a win gives the life back (at most 5), the next level, a star and the level's coins, and saves; a
/// loss counts the failure and saves nothing more.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "engine/scene/behaviour.h"

namespace ember {

struct LevelDesign;
class LevelRule;
class LevelsAssetDecompose;
class M3Analytics;
class M3Migration;
class Match3LevelInfoPopup;
class SessionInfo;
class TutorialManager;

class M3Controller final : public Behaviour {
 public:
  M3Controller();
  ~M3Controller() override;

  static M3Controller* Instance() { return _instance->Get(); }

  static int CurrentLevelNumber();
  /// The record of the player's level; past the last one, the last one again; null below level 1 or without a
  /// catalogue.
  static std::shared_ptr<const LevelDesign> GetCurrentDesign();
  /// The pre-level popup for the player's level.
  static void ShowPopup();
  /// Whether endless lives run now, so that a level costs no life.
  static bool PlaysOnEndlessLives();

  /// The life that a level start costs: none on level 1 or during endless lives. The level counts as failed, and is
  /// saved so, until it is won.
  static void TakeLevelLife();
  /// Lives lost to a failed level, for the analytics.
  static void ReportLostLives(int lives);

  void SceneLoadedHandler(const std::string& scene);
  void SubscribeToEngine();

  void FieldCreatedHandler();
  void LevelWinHandler(LevelRule& rule);
  void LevelFailedHandler(LevelRule& rule);
  void SaveMatch3LoseResult(LevelRule& rule);
  void OutOfMovesHandler();
  void AskRestartHandler(LevelRule& rule, const std::string& chosenBoosterId);
  Match3LevelInfoPopup* ShowRestartPopup(LevelRule& rule, const std::string& chosenBoosterId);
  void RestartHandler(LevelRule& rule);

  /// The built-in catalogue.
  AssetRef<LevelsAssetDecompose> Levels;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnDestroy() override;

  static inline RunLocal<Ref<M3Controller>> _instance;
  std::shared_ptr<M3Analytics> _analytics;
  std::unique_ptr<M3Migration> _migration;
};

/// Booster states that an earlier version of the game left to be worked out again, settled when a level is created.
class M3Migration final {
 public:
  M3Migration();
  ~M3Migration();

  void CheckBoostersMigrationState();

 private:
  void LevelCreatedHandler(SessionInfo& session);

  /// The owner of the listener.
  std::unique_ptr<Object> _listener;
  Ref<TutorialManager> _tutorialManager;
};

}  // namespace ember
