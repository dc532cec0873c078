/// Carries out, in memory, what a login decided about the server's progress. Setting `ConvertProfile` is the one way to
/// ask for it; each run reads that value and removes it.
///
/// `NotSync` keeps the device's progress and saves all of it once the town is up, which sends it to the server. The
/// server's directions take the profile's nodes into the player's components first. The profile is read whole before
/// anything changes, so one that cannot be read leaves the device as it was. A profile without a town keeps the
/// device's town. The device's booster stock is never taken from the server while the device has one.
///
/// Each of the start screen's loop and the town's loop has one, first in its list.
#pragma once

#include <memory>

#include "ecs/contexts/player_data_context.h"
#include "engine/entities/reactive_system.h"
#include "engine/routines/routine.h"

namespace ember {

class Contexts;
struct ServerSaves;

class SyncPlayerDataSystem final : public ReactiveSystem<PlayerDataEntity> {
 public:
  explicit SyncPlayerDataSystem(Contexts& contexts);

  /// A request that came while the town slept behind a level is carried out when it wakes.
  void SetReacting(bool isReacting) override;

  /// Takes the coins, stars, level and lives of the profile, and the booster locks beside the device's stock.
  void SmartSync();
  /// Saves every part once the town is the active scene. The save that waits saves what holds then.
  Routine SaveData();
  static void OverrideValue(int& target, int current) { target = current; }

 private:
  bool Accepts(const PlayerDataEntity& entity) const override { return entity.hasConvertProfile(); }
  void React(const EntityList<PlayerDataEntity>& entities) override;

  void Carry(SyncDirection direction);
  void ApplyServerProfile(SyncDirection direction);
  void ApplyProgress(const ServerSaves& saves);
  void StartSave();

  Contexts& _contexts;
  /// Shared with the routine that waits, which may outlive the system.
  std::shared_ptr<bool> _startSaveData = std::make_shared<bool>(false);
};

}  // namespace ember
