#include "events/behaviours/win_series_event_behaviour.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"

namespace ember {
namespace {

/// 1 from the moment a level takes its life until it is won.
constexpr const char* kLastLevelFailedKey = "last_level_failed";

}  // namespace

void WinSeriesEventBehaviour::LevelCompleted() { CountWonLevel(); }

void WinSeriesEventBehaviour::LevelFailed() { ResetProgress(); }

void WinSeriesEventBehaviour::LevelChanged() {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (player.HasKey(kLastLevelFailedKey) && player.GetIntValue(kLastLevelFailedKey) == 1) ResetProgress();
}

void WinSeriesEventBehaviour::DoStartEvent() { ResetProgress(); }

}  // namespace ember
