/// Brings the saved event states and the event entities into line with the calendar each time one is attached to the
/// player's data (at start-up, with the server profile, after a content update), and once in the first frame; then has
/// the controller check every event again, and the events saved.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

class EventsCalendarSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit EventsCalendarSystem(Contexts& contexts);

  void Initialize() override;
  /// Each saved state whose entry is in the calendar gets one entity, which takes the current entry.
  void SyncEventEntities();

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  Contexts& _contexts;
};

}  // namespace ember
