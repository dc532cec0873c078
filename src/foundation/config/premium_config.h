/// What premium gives, and when it is offered.
#pragma once

#include <string>
#include <vector>

#include "foundation/config/daily_login_bonus_config.h"
#include "foundation/config/game_product_manager.h"

namespace ember {

class PremiumConfig final : public BundleAssetWrapper<PremiumConfig> {
 public:
  using DailyBonusItem = DailyLoginBonusConfig::DailyBonusItem;

  bool Enabled = true;
  /// Given when premium begins.
  DailyBonusItem FirstReward;
  int DailyRewardCoeff = 2;
  int MaxLives = 8;
  bool WithoutAds = true;
  /// By the day of the week, from Sunday.
  std::vector<DailyBonusItem> DailyBonusItems;
  int StartOfferLevel = 5;
  /// In hours: from one offer to the next, and how long each lasts.
  float TimeBetweenOffer = 0.2f;
  float TimeOffer = 0.1f;
  /// The template of the offer's button.
  std::string ButtonPrefabId;
  ProductDesc Purchase;

  bool GetEnabled() const { return GetInstance().Enabled; }
  const DailyBonusItem& GetFirstReward() const { return GetInstance().FirstReward; }
  int GetDailyRewardCoeff() const { return GetInstance().DailyRewardCoeff; }
  int GetMaxLives() const { return GetInstance().MaxLives; }
  bool GetWithoutAds() const { return GetInstance().WithoutAds; }
  const std::vector<DailyBonusItem>& GetDailyBonusItems() const { return GetInstance().DailyBonusItems; }
  int GetStartOfferLevel() const { return GetInstance().StartOfferLevel; }
  float GetTimeBetweenOffer() const { return GetInstance().TimeBetweenOffer; }
  float GetTimeOffer() const { return GetInstance().TimeOffer; }
  const std::string& GetButtonPrefabId() const { return GetInstance().ButtonPrefabId; }
  const ProductDesc& GetPurchase() const { return GetInstance().Purchase; }

  /// Today's, by the game clock; null when the list is too short.
  const DailyBonusItem* GetCurrentDailyItem() const;

  BundleTypes GetBundleAssetType() const override { return BundleTypes::REWARDS_BUNDLE; }
  void Describe(Fields& fields) override;
};

}  // namespace ember
