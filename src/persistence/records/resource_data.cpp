/*
 * Builds the starting record of a new player and lists every member of the record under its field
 * name. A member added to the struct has to be added to `Describe` as well, or it stays out of the
 * described data.
 */
#include "persistence/records/resource_data.h"

#include "engine/data/field_types.h"

namespace ember {

void KeyValueData::Describe(Fields& fields) {
  fields("key", key);
  fields("value", value);
}

// Differs from a plain `ResourceData{}`, in which everything declared here is zero, false or
// empty: that one has no lives and stands at level 0, while this one has 5 lives and starts at
// level 1.
ResourceData ResourceData::Default() {
  ResourceData data;
  data.Version = 1;
  data.SyncVersion = 1;
  data.Coins = 500;
  data.Lives = 5;
  data.FreeWheelSpins = 1;
  data.CurrentMatchThreeLevel = 1;
  // A record built without `Default` keeps 0 here.
  data.GlobalVersion = GLOBAL_VERSION;
  return data;
}

void ResourceData::Describe(Fields& fields) {
  fields("Version", Version);
  fields("SyncVersion", SyncVersion);
  fields("Coins", Coins);
  fields("CoinsInBox", CoinsInBox);
  fields("CoinsLevel", CoinsLevel);
  fields("Stars", Stars);
  fields("Lives", Lives);
  fields("FreeWheelSpins", FreeWheelSpins);
  fields("WheelGamesCounter", WheelGamesCounter);
  fields("CurrentMatchThreeLevel", CurrentMatchThreeLevel);
  fields("CurrentQuestsCompleted", CurrentQuestsCompleted);
  fields("QuestWindowLastMatchThreeLevel", QuestWindowLastMatchThreeLevel);
  fields("EtaLiveTime", EtaLiveTime);
  fields("EtaWheelClaimTime", EtaWheelClaimTime);
  fields("EtaInfLiveTime", EtaInfLiveTime);
  fields("EtaInfPreBooster1Time", EtaInfPreBooster1Time);
  fields("EtaInfPreBooster2Time", EtaInfPreBooster2Time);
  fields("EtaInfPreBooster3Time", EtaInfPreBooster3Time);
  fields("EtaFreeSpinsTime", EtaFreeSpinsTime);
  fields("EtaStartTime", EtaStartTime);
  fields("RateUSNextOpenTime", RateUSNextOpenTime);
  // Called by its qualified name because this `Describe` hides the one of the base; without the
  // call the booster amounts would be left out.
  BoosterAmounts::Describe(fields);
  fields("LevelFailed", LevelFailed);
  fields("FacebookLoginReward", FacebookLoginReward);
  fields("WheelTutorSpin", WheelTutorSpin);
  fields("IsDailyClaimed", IsDailyClaimed);
  // The spelling is the field's name in the data, so changing it would part it from records
  // already written.
  fields("IsDailyClaimedFinaly", IsDailyClaimedFinaly);
  fields("IsPremiumDailyCompleted", IsPremiumDailyCompleted);
  fields("IsWheelCompletedClaim", IsWheelCompletedClaim);
  fields("IsShopTutorComplete", IsShopTutorComplete);
  fields("EtaDailyBonus", EtaDailyBonus);
  fields("IsFreeCoinsClaimed", IsFreeCoinsClaimed);
  fields("EtaFreeCoins", EtaFreeCoins);
  fields("CurrentDailyIndex", CurrentDailyIndex);
  fields("PreboosterIgnore", PreboosterIgnore);
  fields("PurchaseCounter", PurchaseCounter);
  fields("EtaPremiumLastOpenTime", EtaPremiumLastOpenTime);
  fields("PremiumActivated", PremiumActivated);
  fields("IsHavePurchases", IsHavePurchases);
  fields("GlobalVersion", GlobalVersion);
  // A list rather than a map: nothing here keeps the keys unique.
  fields("KeyValue", KeyValue);
  fields("Purchases", Purchases);
}

}  // namespace ember
