/*
 * Replaces the player's starting values with those of the balance in force, and then settles a
 * reward that a reset left due.
 */
#include "persistence/migration/start_balance.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/preferences.h"
#include "foundation/files.h"
#include "foundation/paths.h"
#include "persistence/migration/migration_helper.h"

namespace ember {

void StartBalance::UpdatePlayerData() const {
  // The values come from the shared instance, not from the object on which this is called.
  const StartBalance& balance = GetInstance();
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  player.ReplaceCoins(balance.Coins);
  player.ReplaceLives(static_cast<std::int64_t>(balance.Lives));
  player.ReplaceWheelFreeSpins(balance.FreeWheelSpins);
  player.ReplaceRateUsNextOpen(balance.RateUSNextOpenTime);
  // Amounts come from the balance but locks from their own file, so saved unlocks survive.
  player.ReplaceBoosterData(
      BuildInventory(balance, Extensions::Load(Paths::BoosterTutorDataFilePath(), BoosterTutorData::Default())));

  // Paid last, because the replacements above would overwrite it: 500 coins plus a reward of 100
  // must end as 600.
  if (Prefs().GetInt(MigrationHelper::KeyMigrationReward) == 1) MigrationHelper::RewardAndSave();
  Prefs().SetInt(MigrationHelper::KeyMigrationReward, 0);
}

void StartBalance::Describe(Fields& fields) {
  BundleAssetWrapper::Describe(fields);
  fields("Coins", Coins);
  fields("Lives", Lives);
  fields("FreeWheelSpins", FreeWheelSpins);
  fields("RateUSNextOpenTime", RateUSNextOpenTime);
  BoosterAmounts::Describe(fields);
}

}  // namespace ember
