/// The systems that keep the town's heads-up display in step with the player's data.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

class UpdateTopPanelSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit UpdateTopPanelSystem(Contexts& contexts);

  /// The labels are filled at once, whether or not anything changes.
  void Initialize() override { CollectPresent(); }

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  Contexts& _contexts;
};

class UpdateMatch3LevelNumberSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit UpdateMatch3LevelNumberSystem(Contexts& contexts);

  void Initialize() override;

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  Contexts& _contexts;
};

}  // namespace ember
