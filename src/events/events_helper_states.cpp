// The saved run of each event as its behaviour and its entity see it, and the clocks that events read.
#include <algorithm>
#include <cmath>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/strings.h"
#include "events/behaviours/i_event_behaviour.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/events_helper.h"
#include "foundation/time/server_time.h"

namespace ember {
namespace {

/// Seconds from 1970 to the end of the latest working period that is over, as decimal text.
constexpr const char* kLastEventCompletedKey = "last_event_completed";

std::shared_ptr<MiniEventData> FindState(std::string_view id) {
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (!player.hasMiniEventsListData() || !player.miniEventsListData().value) return nullptr;
  return player.miniEventsListData().value->GetEvent(id);
}

/// Nothing for a text that is no finite number.
std::optional<double> ReadSeconds(std::string_view text) {
  const std::optional<double> seconds = ParseNumber<double>(text);
  return seconds && std::isfinite(*seconds) ? seconds : std::nullopt;
}

}  // namespace

std::shared_ptr<IEventBehaviour> EventsHelper::GetEventBehaviour(std::string_view id) {
  for (const PlayerDataEntity& entity :
       Contexts::sharedInstance().playerData.Group(PlayerDataMatcher::EventBehaviour()).Entities()) {
    if (entity.hasEventHandler() && entity.eventHandler().value->id == id) return entity.eventBehaviour().value;
  }
  return nullptr;
}

void EventsHelper::CreateEventEntity(std::shared_ptr<MiniEventData> state) {
  Contexts::sharedInstance().playerData.CreateEntity().AddMiniEventData(std::move(state));
}

EventsHelper::EventState EventsHelper::GetEventState(std::string_view id) {
  const std::shared_ptr<MiniEventData> state = FindState(id);
  if (!state) return {};
  return {.etaTime = state->etaTime,
          .isStarted = state->Started,
          .wasSuccessed = state->wasSuccesed,
          .specialCounter = state->specialCounter,
          .isRefreshed = false};
}

void EventsHelper::SetEventState(std::string_view id, const EventState& snapshot) {
  const std::shared_ptr<MiniEventData> state = FindState(id);
  if (!state) return;
  state->etaTime = snapshot.etaTime;
  state->specialCounter = snapshot.specialCounter;
  state->wasSuccesed = snapshot.wasSuccessed;
  if (snapshot.wasSuccessed) state->FinishedCompletely = true;
}

void EventsHelper::SaveEventState(std::string_view id, double etaTime, bool started, bool success, int specialCounter,
                                  bool refreshed) {
  EventState snapshot = GetEventState(id);
  snapshot.etaTime = etaTime;
  snapshot.isStarted = started;
  snapshot.wasSuccessed = success;
  snapshot.specialCounter = specialCounter;
  snapshot.isRefreshed = refreshed;
  SetEventState(id, snapshot);
}

void EventsHelper::RegisterCompleteEvent(DateTime end) {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  const double ended = (end - DateTime::UnixEpoch()).TotalSeconds();
  // An unreadable value counts as none, so that the next end is kept in its place.
  const double stored = ReadSeconds(player.GetStringValue(kLastEventCompletedKey)).value_or(ended);
  player.SetStringValue(kLastEventCompletedKey, fmt::format("{}", std::max(ended, stored)));
}

DateTime EventsHelper::GetUTCTime() {
  const Ref<ServerTime> clock = ServerTime::SharedInstance();
  // Before the game clock exists, the device's own time is what it would start from.
  return clock ? clock->Now() : DateTime::UtcNow();
}

DateTime EventsHelper::EventNow(const MiniEventData& state) {
  return state.IsUTC() ? GetUTCTime() : DateTime::LocalNow();
}

double EventsHelper::MillisecondsSince1970(DateTime moment) {
  return (moment - DateTime::UnixEpoch()).TotalMilliseconds();
}

}  // namespace ember
