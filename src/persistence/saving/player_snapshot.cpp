// From the player's components to their saved form. `InitializePlayerDataSystem` goes the other way.
#include "ecs/contexts/player_data_context.h"
#include "persistence/boosters/booster_data.h"
#include "persistence/premium_data.h"
#include "persistence/records/resource_data.h"

namespace ember {
namespace {

// Only for a context without lives; a player who has used them all up is saved with 0.
constexpr int kLivesWhenUnset = 5;

/// The player's own inventory, also while a replay lends the level another one.
BoosterData* SavedBoosters(const PlayerDataContext& player) {
  // A kept inventory wins over the one in the component. The returned pointer owns nothing, and is
  // null when there is neither.
  if (const std::shared_ptr<BoosterData>& kept = *BoosterData::KeptForSaves) return kept.get();
  return player.hasBoosterData() ? player.boosterData().value.get() : nullptr;
}

// A timer is saved as the seconds from DataConst to its end, not as the time left: an end 90
// seconds after DataConst gives 90, whenever it is saved.
template <class Timer>
double EndOf(const Timer& timer) {
  return (timer.etaTime - LivesCooldownComponent::DataConst).TotalSeconds();
}

// A missing component leaves its field as ResourceData sets it up, but the two versions have
// fallbacks of their own: 1 and GLOBAL_VERSION. The two flags at the end need no check for
// presence, as they are simply on or off.
void TakeProgress(const PlayerDataContext& player, ResourceData& data) {
  data.Version = player.hasVersion() ? player.version().value : 1;
  data.GlobalVersion = player.hasGlobalVersionData() ? player.globalVersionData().value : ResourceData::GLOBAL_VERSION;
  if (player.hasSyncVersion()) data.SyncVersion = player.syncVersion().value;
  if (player.hasCurrentMatch3Level()) data.CurrentMatchThreeLevel = player.currentMatch3Level().value;
  if (player.hasCurrentQuestsCompleted()) data.CurrentQuestsCompleted = player.currentQuestsCompleted().value;
  if (player.hasQuestWindowLastMatch3Level()) {
    data.QuestWindowLastMatchThreeLevel = player.questWindowLastMatch3Level().value;
  }
  if (player.hasLevelFailed()) data.LevelFailed = player.levelFailed().value;
  if (player.hasPreboosterIgnore()) data.PreboosterIgnore = player.preboosterIgnore().value;
  if (player.hasRateUsNextOpen()) data.RateUSNextOpenTime = player.rateUsNextOpen().value;
  data.FacebookLoginReward = player.isFacebookLoginReward();
  data.IsShopTutorComplete = player.isShopTutorComplete();
}

void TakeBalances(const PlayerDataContext& player, ResourceData& data) {
  if (player.hasCoins()) data.Coins = player.coins().value.Data();
  if (player.hasCoinsInBox()) data.CoinsInBox = player.coinsInBox().value;
  if (player.hasCoinsLevel()) data.CoinsLevel = player.coinsLevel().value;
  if (player.hasStars()) data.Stars = player.stars().value;
  // The record holds the lives unsigned; RestoreProgress casts them back to signed.
  data.Lives = static_cast<std::uint64_t>(player.hasLives() ? player.lives().value.Data() : kLivesWhenUnset);
  // Without an inventory the amounts in the record stay as they were.
  if (BoosterData* boosters = SavedBoosters(player)) data.TakeAmounts(*boosters);
}

// Nothing is compared with the clock, so an end that has passed is saved as it stands. A timer
// that the player does not have leaves its field untouched.
void TakeTimers(const PlayerDataContext& player, ResourceData& data) {
  if (player.hasStartTime()) data.EtaStartTime = EndOf(player.startTime());
  if (player.hasLivesCooldown()) data.EtaLiveTime = EndOf(player.livesCooldown());
  if (player.hasInfiniteLivesCooldown()) data.EtaInfLiveTime = EndOf(player.infiniteLivesCooldown());
  if (player.hasInfinitePreBooster1Cooldown()) data.EtaInfPreBooster1Time = EndOf(player.infinitePreBooster1Cooldown());
  if (player.hasInfinitePreBooster2Cooldown()) data.EtaInfPreBooster2Time = EndOf(player.infinitePreBooster2Cooldown());
  if (player.hasInfinitePreBooster3Cooldown()) data.EtaInfPreBooster3Time = EndOf(player.infinitePreBooster3Cooldown());
  if (player.hasWheelFreeSpinsCooldown()) data.EtaFreeSpinsTime = EndOf(player.wheelFreeSpinsCooldown());
  if (player.hasWheelAfterClaimCooldown()) data.EtaWheelClaimTime = EndOf(player.wheelAfterClaimCooldown());
  if (player.hasDailyBonusCooldown()) data.EtaDailyBonus = EndOf(player.dailyBonusCooldown());
  if (player.hasFreeDailyCoinsCooldown()) data.EtaFreeCoins = EndOf(player.freeDailyCoinsCooldown());
}

void TakeGifts(const PlayerDataContext& player, ResourceData& data) {
  // One free spin is saved only when the component is missing. A component that holds 0 is saved
  // as 0, so a spent spin does not come back.
  data.FreeWheelSpins = player.hasWheelFreeSpins() ? player.wheelFreeSpins().value : 1;
  if (player.hasWheelGamesCounter()) data.WheelGamesCounter = player.wheelGamesCounter().value;
  if (player.hasWheelTutorSpin()) data.WheelTutorSpin = player.wheelTutorSpin().tutorPassed;
  if (player.hasWheelCompletedClaim()) data.IsWheelCompletedClaim = player.wheelCompletedClaim().completed;
  if (player.hasDailyBonusIndex()) data.CurrentDailyIndex = player.dailyBonusIndex().rewardIndex;
  if (player.hasDailyBonusClaimed()) data.IsDailyClaimed = player.dailyBonusClaimed().claimedToday;
  if (player.hasDailyBonusClaimedFinaly())
    data.IsDailyClaimedFinaly = player.dailyBonusClaimedFinaly().claimedFinalyToday;
  if (player.hasFreeDailyCoinsClaimed()) data.IsFreeCoinsClaimed = player.freeDailyCoinsClaimed().claimedToday;
}

void TakePurchases(const PlayerDataContext& player, ResourceData& data) {
  if (player.hasPurchaseCounter()) data.PurchaseCounter = player.purchaseCounter().value;
  if (player.hasIsHavePurchasesData()) data.IsHavePurchases = player.isHavePurchasesData().value;
  if (player.hasPremiumDailyCompleted()) data.IsPremiumDailyCompleted = player.premiumDailyCompleted().claimedToday;
  // The component can be there with a null pointer, so both are checked. If either is missing, the
  // two premium fields are left alone.
  if (player.hasPremiumData() && player.premiumData().value) {
    data.PremiumActivated = player.premiumData().value->PremiumActived;
    data.EtaPremiumLastOpenTime = player.premiumData().value->LastOpenTime;
  }
  data.Purchases = player.GetPurchases();
}

}  // namespace

// Does not check that the progress was loaded: an unfilled context gives a believable record with
// version 1, 5 lives and 1 free spin. Saving that would overwrite real progress, which is why
// SaveResources looks for the sync version first.
ResourceData PlayerDataContext::CreateResourceData() const {
  ResourceData data;
  for (const auto take : {TakeProgress, TakeBalances, TakeTimers, TakeGifts, TakePurchases}) take(*this, data);
  if (hasKeyValueData()) {
    for (const auto& [key, value] : keyValueData().value.Entries()) data.KeyValue.push_back({key, value});
  }
  return data;
}

// Chooses the inventory as CreateResourceData does, so the locks and the amounts that are saved
// together describe the same one. Without an inventory the locks are those of a new
// BoosterTutorData.
BoosterTutorData PlayerDataContext::CreateBoosterTutorData() const {
  BoosterTutorData locks;
  if (BoosterData* boosters = SavedBoosters(*this)) locks.TakeLocks(*boosters);
  return locks;
}

}  // namespace ember
