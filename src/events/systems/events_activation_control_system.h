/// Runs an event's behaviour each time the event's tracked data is set or replaced, which is how the calendar and the
/// start of an event hand it over; a forbidden event's behaviour never runs again. The events and the resources are
/// saved afterwards.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

class EventsActivationControlSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit EventsActivationControlSystem(Contexts& contexts);

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  Contexts& _contexts;
};

}  // namespace ember
