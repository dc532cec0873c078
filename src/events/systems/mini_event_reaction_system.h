/// Turns the behaviours' requests to save an event's changed state into one save of the events, and clears them away.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

class MiniEventReactionSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit MiniEventReactionSystem(Contexts& contexts);

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  Contexts& _contexts;
};

}  // namespace ember
