/// Turns the behaviours' requests to save an event's changed state into one save of the events, and clears them away.
/// It takes those made while it did not run too, as in a level, where only the town lacks it, so that none is left
/// behind unsaved and kept for the rest of the run.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

class MiniEventReactionSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit MiniEventReactionSystem(Contexts& contexts);

  void SetReacting(bool isReacting) override;

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  Contexts& _contexts;
};

}  // namespace ember
