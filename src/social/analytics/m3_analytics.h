/// Gathers what analytics wants to know about one puzzle level and reports it at its moments: the level's start with
/// its goals, moves and pre-level boosters; its end, won or lost, with times, goals and moves left and boosters used
/// and bought; the last loading steps; the early tutorial steps; coins spent in the level; the win screen's rewards.
///
/// One is made each time the puzzle scene has loaded, before the result bridge listens to the same events, so that
/// the end handlers still see the level just played as the player's current one. Without the analytics managers
/// nothing is reported.
#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "social/analytics/match3_properties.h"

namespace ember {

class FirebaseManager;
class GameAnalyticsManager;
class LevelRule;
class PlayerDataContext;
class SessionInfo;

class M3Analytics final : public Object {
 public:
  M3Analytics();

 private:
  void FirebaseStartAnalitycs();
  void LevelCretedHandler(SessionInfo& current);
  void ShowGoalsHandler();
  void M3PipelineStartedHandler();
  void FirstMatchHandler();
  void VirtualCurrencySpentHandler(const std::string& product, int amount);
  void LevelWinHandler(LevelRule& rule);
  void LevelFailedHandler(LevelRule& rule);
  void WinShowedHandler(LevelRule& rule);

  std::unique_ptr<Match3StartProperties> GetStartlLevelAnalyticsInfo(SessionInfo& current);
  void CollectStartM3Info(Match3StartProperties& info, SessionInfo& current) const;
  static void CollectGoalsProperties(Match3StartProperties& info, SessionInfo& current);
  void CollectPreboostersInfo(Match3StartProperties& info) const;
  const Match3StartCompletedProperties& GetCompletelLevelAnalyticsInfo(bool win, LevelRule& rule);
  void ReportCompletion(bool win, LevelRule& rule);
  int CurrentLevel() const;

  FirebaseManager* firebase = nullptr;
  GameAnalyticsManager* gameAnalytics = nullptr;
  PlayerDataContext& _playerdata;
  std::unique_ptr<Match3StartCompletedProperties> _completeLevelInfo;
};

}  // namespace ember
