/// Writes what was asked for with `PlayerDataContext::Save`: each part to its file and then to its node of the server
/// profile. The resources are written for every request. A pass ends with the progress markers and one flush.
///
/// A part that fails is reported and leaves the others alone. Requests that were made before the system existed, or
/// while it was switched off, are taken too.
#pragma once

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

class SaveDataSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit SaveDataSystem(Contexts& contexts);

  void SetReacting(bool isReacting) override;

  /// One pass. It destroys the requests.
  void SaveData(const EntityList<PlayerDataEntity>& requests);

 private:
  bool Accepts(const PlayerDataEntity& entity) const override { return entity.hasSaveData(); }
  void React(const EntityList<PlayerDataEntity>& entities) override { SaveData(entities); }

  Contexts& _contexts;
};

}  // namespace ember
