/*
 * Wakes on a change of `CurrentMatch3Level` or `MatchThreeCompleted` in the player data and passes
 * the news on to the behaviours of the group `_running`. The component that an entity holds when
 * the batch is handled picks the call. One save closes the batch.
 */
#include "events/systems/events_different_reactions_system.h"

#include <memory>
#include <vector>

#include "ecs/contexts.h"
#include "events/behaviours/i_event_behaviour.h"
#include "persistence/records/match3_result.h"

namespace ember {

EventsDifferentReactionsSystem::EventsDifferentReactionsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData, PlayerDataMatcher::CurrentMatch3Level()),
      _contexts(contexts),
      _running(contexts.playerData.Group(
          PlayerDataMatcher::AllOf(PlayerDataMatcher::EventBehaviour(), PlayerDataMatcher::EventIsActive()))) {
  Watch(PlayerDataMatcher::MatchThreeCompleted());
}

bool EventsDifferentReactionsSystem::IsWin(Match3ResultTypes result) {
  return result == Match3ResultTypes::Win || result == Match3ResultTypes::LastTurnWin;
}

void EventsDifferentReactionsSystem::React(const EntityList<PlayerDataEntity>& entities) {
  // The behaviours are held, so that one that leaves the running set while being told still hears the rest.
  std::vector<std::shared_ptr<IEventBehaviour>> running;
  // The list is made once per batch, so an event that enters the group while the others are being
  // told hears nothing of this batch.
  for (const PlayerDataEntity& event : _running.Entities()) running.push_back(event.eventBehaviour().value);

  for (const PlayerDataEntity& entity : entities) {
    // The level is tested first, so an entity that holds both components counts as a level change
    // and its result is passed over.
    if (entity.hasCurrentMatch3Level()) {
      for (const auto& behaviour : running) behaviour->LevelChanged();
    } else if (entity.hasMatchThreeCompleted() && entity.matchThreeCompleted().value) {
      const bool won = IsWin(entity.matchThreeCompleted().value->Result);
      for (const auto& behaviour : running) won ? behaviour->LevelCompleted() : behaviour->LevelFailed();
    }
  }
  _contexts.playerData.Save(DataTypes::Events | DataTypes::Resources);
}

}  // namespace ember
