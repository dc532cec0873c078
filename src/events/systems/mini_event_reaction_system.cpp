/*
 * Gathers the entities that carry `MiniEventData`, destroys them as a batch and saves the events
 * once, so that requests made together share one save.
 */
#include "events/systems/mini_event_reaction_system.h"

#include "ecs/contexts.h"

namespace ember {

MiniEventReactionSystem::MiniEventReactionSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::MiniEventData()), _contexts(contexts) {
  // Requests made before the system was built are taken up too.
  CollectPresent();
}

void MiniEventReactionSystem::SetReacting(bool isReacting) {
  ReactiveSystem::SetReacting(isReacting);
  if (isReacting) CollectPresent();
}

void MiniEventReactionSystem::React(const EntityList<PlayerDataEntity>& entities) {
  for (PlayerDataEntity& carrier : entities) carrier.Destroy();
  _contexts.playerData.Save(DataTypes::Events);
}

}  // namespace ember
