/// A running engine with the run's contexts at hand.
#pragma once

#include <vector>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "support/engine_test.h"

namespace ember {

class EcsTest : public EngineTest {
 protected:
  std::vector<DataTypes> PendingSaves() {
    std::vector<DataTypes> pending;
    for (PlayerDataEntity& request : Requests()) pending.push_back(request.saveData().value);
    return pending;
  }
  /// Whether a save of just the resources was pending. Afterwards none is.
  bool TakeResourcesSave() {
    const bool wasPending = PendingSaves() == std::vector{DataTypes::Resources};
    for (PlayerDataEntity& request : Requests()) request.Destroy();
    return wasPending;
  }

  Contexts& contexts = Contexts::sharedInstance();
  PlayerDataContext& player = contexts.playerData;

 private:
  EntityList<PlayerDataEntity> Requests() { return player.Group(PlayerDataMatcher::SaveData()).Entities(); }
};

}  // namespace ember
