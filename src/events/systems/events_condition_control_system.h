/// Hands a started event to its behaviour once the story has nothing waiting, and opens the popup of an event marked
/// `auto_start` by itself: at most once for each event in a run of the game, never once the player has opened it from
/// its button, and only at a quiet moment in the town.
///
/// The controller posts an `EventsTrigger` when it starts an event. Each trigger runs a routine on the shared routine
/// host; a trigger for an event whose routine runs is dropped. After a popup has opened by itself, the other events
/// wait five seconds before theirs may open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"
#include "engine/routines/routine.h"

namespace ember {

class Contexts;
struct MiniEventData;

class EventsConditionControlSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit EventsConditionControlSystem(Contexts& contexts);

  /// Adds the events of the calendar whose behaviour runs its countdown already; says whether there are any.
  bool CheckForActiveEvents(std::vector<std::string>& events) const;
  void RemoveFromRoutineEvent(const std::string& id);

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  static Routine TryToAddEvent(Ref<EventsConditionControlSystem> self, std::shared_ptr<MiniEventData> state);
  /// Sets the event's data going, so that its behaviour runs; false when nothing is left to show.
  bool Rearm(const std::string& id);
  static Routine TryToShowCoroutine(Ref<EventsConditionControlSystem> self, std::string id);
  /// Walks the events once; true when the event still waits for its popup.
  bool TryAutoStart(const std::string& id);
  void OpenByItself(PlayerDataEntity& event);

  bool StoryHasTasksWaiting() const;

  Contexts& _contexts;
  std::vector<std::string> _routineEvents;
  EntityGroup<PlayerDataEntity>& _eventsEntities;
  bool _autoStartedDuringIteration = false;
  bool _isShowing = false;
};

}  // namespace ember
