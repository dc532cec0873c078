#include "events/behaviours/win_series_event_behaviour.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "events/behaviours/event_behaviour_lookup.h"
#include "events/calendar/mini_event_data.h"
#include "events/events_helper.h"
#include "social/analytics/firebase_manager.h"

namespace ember {
namespace {

/// 1 from the moment a level takes its life until it is won.
constexpr const char* kLastLevelFailedKey = "last_level_failed";

}  // namespace

void WinSeriesEventBehaviour::LevelCompleted() {
  const std::shared_ptr<MiniEventData> state = event_lookup::StateOf(_eventID);
  if (!state) return;
  ++state->CurrentValue;
  state->CalculateGrade();
  if (FirebaseManager* analytics = Analytics()) analytics->EventProgress(_eventID, state->CurrentValue);
  EventsHelper::CreateEventEntity(state);
}

void WinSeriesEventBehaviour::LevelFailed() { ResetProgress(); }

void WinSeriesEventBehaviour::LevelChanged() {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (player.HasKey(kLastLevelFailedKey) && player.GetIntValue(kLastLevelFailedKey) == 1) ResetProgress();
}

void WinSeriesEventBehaviour::DoStartEvent() { ResetProgress(); }

}  // namespace ember
