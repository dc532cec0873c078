/// Hears of each replaced count of losses in a row, and leaves the shop's tutorial to the top panel: it has nothing of
/// its own to do. It keeps its place among the town's systems.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

class ShopTutorSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit ShopTutorSystem(Contexts& contexts);

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;
};

}  // namespace ember
