/*
 * Grants a catalogue product in one pass: coins first, then boosters, then lives, and only
 * afterwards the events. `FindProduct` looks the id up, and an unknown one ends the call before
 * anything changes. Listeners therefore read balances that already hold the whole product.
 */
#include "economy/shop/in_app_manager.h"

#include <cstdint>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "foundation/config/game_product_manager.h"
#include "persistence/boosters/booster_data.h"
#include "social/analytics/firebase_manager.h"

namespace ember {
namespace {

constexpr const char* kAnalyticsSource = "shop_free";

}  // namespace

// The result points into the catalogue's own list and is null when there is no catalogue or no
// match. It must not be kept past a change of that list.
const ProductDesc* InAppManager::FindProduct(std::string_view productId) const {
  const SharedContext& shared = _contexts.shared;
  if (!shared.hasGameProductManager() || !shared.gameProductManager().value) return nullptr;
  for (const ProductDesc& product : shared.gameProductManager().value->ProductsDescs) {
    if (product.BaseInAppId == productId) return &product;
  }
  return nullptr;
}

void InAppManager::GetProductForFreeWithId(std::string_view productId) {
  const ProductDesc* product = FindProduct(productId);
  if (!product) return;

  GrantCoins(product->CoinsAmount);
  GrantBoosters(*product);
  PlayerDataContext& player = _contexts.playerData;
  if (product->LivesAmount != 0) {
    // Setting the lives starts their countdown, which saves them.
    const auto lives = static_cast<std::int32_t>(static_cast<std::uint32_t>(product->LivesAmount));
    player.ReplaceLives(player.lives().value + lives);
  } else {
    // With no lives in the product no countdown starts, so the save has to be asked for here.
    player.Save(DataTypes::Resources);
  }
  BoosterData::OnValueChanged->Raise();
  CoinsBuyEvent.Raise();
}

void InAppManager::GrantCoins(int amount) const {
  PlayerDataContext& player = _contexts.playerData;
  // The amount is added to the current balance, because the context takes a total.
  player.ReplaceCoins(SafeInt(Contexts::Coins()) + amount);
  if (FirebaseManager* analytics = Analytics()) {
    analytics->EarnVirtualCurrencyRecommended(RewardType::Coin, kAnalyticsSource, amount);
  }
}

void InAppManager::GrantBoosters(const ProductDesc& product) const {
  BoosterData& boosters = *_contexts.playerData.boosterData().value;
  for (const ProductContent& content : product.Products) {
    const std::string id = BoosterData::GetBoosterNameByType(content.Type);
    // A kind that the inventory does not keep would only leave a nameless entry behind.
    if (id.empty()) continue;
    boosters.GetInfo(id, 0, false)->AddAmount(content.Amount);
  }
}

}  // namespace ember
