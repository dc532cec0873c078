/*
 * Ends one run of a repeating event. The run is closed first, then the showing is counted on the
 * saved state, and the event is either finished for good or put to sleep. The end of the sleep is
 * written to the entity and saved last.
 */
#include "events/behaviours/cooldown_event_behaviour.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "events/behaviours/event_behaviour_lookup.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/calendar/mini_event_data.h"
#include "events/events_helper.h"

namespace ember {

void CooldownEventBehaviour::SuccessEvent(PlayerDataEntity& entity) {
  const CalendarBaseEventHandler& ownEntry = *entity.eventHandler().value;
  LiveCompletedForEvent(ownEntry.id);
  const std::shared_ptr<CalendarBaseEventHandler> entry = event_lookup::EntryOf(_eventID);
  const std::shared_ptr<MiniEventData> state = event_lookup::StateOf(_eventID);
  if (!entry || !state) return;

  EventTrackableDataComponent& tracked = entity.eventTrackableData();
  ++state->CurrentShows;
  // With `max_shows` 3 the third success finishes the event; with 0 the test never holds.
  if (entry->max_shows >= 1 && state->CurrentShows >= entry->max_shows) {
    state->FinishedCompletely = true;
  } else {
    tracked.wasSuccesed = false;
    state->wasSuccesed = false;
    state->FinishedCompletely = false;
    // A state already marked as sleeping does not run `DoSleep` a second time.
    if (!state->SleepCooldownNow) DoSleep();
    state->SleepCooldownNow = true;
  }
  state->etaWorkingTime = -1;
  tracked.etaTime = EventsHelper::EventNow(*state) + TimeSpan::FromHours(ownEntry.sleep_in_hours);
  // The end time is saved as seconds counted from `DataConst`.
  EventsHelper::SaveEventState(_eventID, (tracked.etaTime - LivesCooldownComponent::DataConst).TotalSeconds(),
                               tracked.isStarted, tracked.wasSuccesed, 0, tracked.isRefresh);
  Contexts::sharedInstance().playerData.Save(DataTypes::Events | DataTypes::Resources);
}

}  // namespace ember
