/*
 * Adds the shop's popups, items and button to the registry, one call per type, so a new type in
 * this folder needs its own line here.
 */
#include "economy/shop/shop_types.h"

#include "economy/shop/buy_coins_popup.h"
#include "economy/shop/shop.h"
#include "economy/shop/shop_button.h"
#include "economy/shop/shop_item.h"
#include "economy/shop/shop_package_content_view.h"
#include "engine/data/record.h"

namespace ember {

void RegisterShopTypes(TypeRegistry& types) {
  types.Add<Shop>();
  types.Add<BuyCoinsPopup>();
  types.Add<ShopItem>();
  types.Add<ShopPackageContentView>();
  types.Add<ShopButton>();
}

}  // namespace ember
