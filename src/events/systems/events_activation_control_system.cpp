/*
 * Reacts to the player entities whose tracked event data was set or replaced, finds each one's
 * saved state by its handler's id, and lets the behaviour on that same entity run on it.
 */
#include "events/systems/events_activation_control_system.h"

#include "ecs/contexts.h"
#include "events/behaviours/i_event_behaviour.h"
#include "events/calendar/calendar_event_handler.h"
#include "events/calendar/mini_event_data.h"

namespace ember {

EventsActivationControlSystem::EventsActivationControlSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::EventTrackableData()), _contexts(contexts) {}

void EventsActivationControlSystem::React(const EntityList<PlayerDataEntity>& entities) {
  PlayerDataContext& player = _contexts.playerData;
  for (PlayerDataEntity& entity : entities) {
    if (!entity.hasEventBehaviour() || !entity.hasEventHandler()) continue;
    // The conditional makes a shared pointer of its own, so the list stays alive through the
    // iteration even if the behaviour has it replaced.
    const std::shared_ptr<MiniEventsListData>& list =
        player.hasMiniEventsListData() ? player.miniEventsListData().value : nullptr;
    const std::shared_ptr<MiniEventData> state = list ? list->GetEvent(entity.eventHandler().value->id) : nullptr;
    // Every entity is made after its state; one without is left alone rather than stopping the others.
    if (!state || state->Forbidden) continue;
    entity.eventBehaviour().value->Execute(entity);
  }
  player.Save(DataTypes::Events | DataTypes::Resources);
}

}  // namespace ember
