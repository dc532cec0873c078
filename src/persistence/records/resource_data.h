/// The player's economy and progress in one flat record: the content of the file "data" and of the profile node
/// "resources". A field that begins with "Eta" is an instant, in seconds since 1970.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/boosters/saved_boosters.h"

namespace ember {

struct KeyValueData {
  std::string key;
  std::string value;

  void Describe(Fields& fields);
};

struct ResourceData : BoosterAmounts {
  static constexpr int GLOBAL_VERSION = 2;

  /// What a new player has.
  static ResourceData Default();

  int Version = 0;
  /// Rises by one with every completed task.
  std::uint64_t SyncVersion = 0;
  int Coins = 0;
  int CoinsInBox = 0;
  int CoinsLevel = 0;
  int Stars = 0;
  std::uint64_t Lives = 0;
  int FreeWheelSpins = 0;
  int WheelGamesCounter = 0;
  int CurrentMatchThreeLevel = 0;
  int CurrentQuestsCompleted = 0;
  int QuestWindowLastMatchThreeLevel = 0;
  double EtaLiveTime = 0;
  double EtaWheelClaimTime = 0;
  double EtaInfLiveTime = 0;
  double EtaInfPreBooster1Time = 0;
  double EtaInfPreBooster2Time = 0;
  double EtaInfPreBooster3Time = 0;
  double EtaFreeSpinsTime = 0;
  double EtaStartTime = 0;
  std::int64_t RateUSNextOpenTime = 0;
  int LevelFailed = 0;
  bool FacebookLoginReward = false;
  bool WheelTutorSpin = false;
  bool IsDailyClaimed = false;
  bool IsDailyClaimedFinaly = false;
  bool IsPremiumDailyCompleted = false;
  bool IsWheelCompletedClaim = false;
  bool IsShopTutorComplete = false;
  double EtaDailyBonus = 0;
  bool IsFreeCoinsClaimed = false;
  double EtaFreeCoins = 0;
  int CurrentDailyIndex = 0;
  int PreboosterIgnore = 0;
  int PurchaseCounter = 0;
  double EtaPremiumLastOpenTime = 0;
  bool PremiumActivated = false;
  bool IsHavePurchases = false;
  /// The generation of the save format.
  int GlobalVersion = 0;
  std::vector<KeyValueData> KeyValue;
  /// The ids of the products that were bought.
  std::vector<std::string> Purchases;

  void Describe(Fields& fields);
};

}  // namespace ember
