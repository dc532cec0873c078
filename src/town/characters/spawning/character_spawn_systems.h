/// The world loop's part in bringing characters in: once as it starts, and whenever the active scene is replaced.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"
#include "engine/entities/system.h"

namespace ember {

class Contexts;

/// Restores the characters who were in the town when the loop starts.
class SpawnDefaultCharacters final : public System {
 public:
  explicit SpawnDefaultCharacters(Contexts& contexts) : _contexts(contexts) {}

  void Initialize() override;

 private:
  Contexts& _contexts;
};

/// Restores the scene's characters once for each turn in which the active scene was set.
class UpdateCharacterStateSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit UpdateCharacterStateSystem(Contexts& contexts);

 private:
  void React(const EntityList<PlayerDataEntity>& entities) override;

  Contexts& _contexts;
};

}  // namespace ember
