/*
 * Turns a config row into prices and carries out a purchase in coins. An offer made by `Of` holds
 * plain values, and the player's data is touched only in `Pay`. The reports are separate calls, so
 * the caller orders the steps: check with `CanPay`, then report and pay, or report the shop.
 */
#include "ui/prelevel/prebooster_offer.h"

#include <optional>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/ui/prices/rewards_common_data.h"
#include "social/analytics/firebase_manager.h"
#include "ui/prelevel/prebooster_purchase_sources.h"

namespace ember {

PreboosterOffer PreboosterOffer::Of(const std::string& boosterName, BoosterType boosterType,
                                    const PreboosterConfig::PreboosterInfo& config) {
  PreboosterOffer offer;
  offer.boosterName = boosterName;
  offer.boosterType = boosterType;
  offer.priceForOne = config.priceForOne;
  offer.multiAmount = config.multiAmount;
  // Three boosters at 100 each make a full price of 300, from which the discounted pack price is
  // derived.
  offer.fullMultiPrice = config.priceForOne * config.multiAmount;
  offer.multiPrice = DiscountedPrice(offer.fullMultiPrice, config.salePercentForMulti);
  return offer;
}

// Having exactly the price is enough.
bool PreboosterOffer::CanPay(int price) { return Contexts::Coins() >= price; }

void PreboosterOffer::ReportShopOpened(bool isPack) const {
  const std::optional<PreboosterPurchaseSources> sources = PreboosterPurchaseSources::Of(boosterType, isPack);
  FirebaseManager* analytics = Analytics();
  // Nothing is reported without analytics or for a type that has no sources.
  if (analytics && sources) analytics->BankOpen(sources->bank);
}

void PreboosterOffer::ReportPurchase(bool isPack) const {
  const std::optional<PreboosterPurchaseSources> sources = PreboosterPurchaseSources::Of(boosterType, isPack);
  FirebaseManager* analytics = Analytics();
  if (analytics && sources) analytics->PreBoosterBuy(sources->buy);
}

// Does not check the balance: a price above the player's coins would take them below zero, so
// `CanPay` must have passed for the same price.
void PreboosterOffer::Pay(PlayerDataContext& player, int amount, int price) const {
  player.boosterData().value->GetInfo(boosterName)->AddAmount(amount);
  player.ReplaceCoins(player.coins().value - price);
  if (FirebaseManager* analytics = Analytics()) {
    analytics->SpendVirtualCurrencyRecommended(RewardType::Coin, "match3_buy_" + boosterName, price);
    analytics->EarnVirtualCurrencyRecommended(Contexts::GetRewardType(boosterType), "purchased_for_coins", amount);
  }
  // The save is requested last, once both the stock and the coins have changed.
  player.CreateEntity().AddSaveData(DataTypes::Resources);
}

std::string PreboosterAmountText(int amount) { return "x" + std::to_string(amount); }

}  // namespace ember
