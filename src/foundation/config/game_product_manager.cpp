/*
 * Finds a shop product by id and gives the data layer the names under which the list and its
 * products are described.
 */
#include "foundation/config/game_product_manager.h"

#include "engine/core/strings.h"
#include "engine/data/field_types.h"
#include "foundation/log.h"

namespace ember {

void ProductDesc::Describe(Fields& fields) {
  fields("Id", Id);
  fields("CoinsAmount", CoinsAmount);
  fields("LivesAmount", LivesAmount);
  fields("Products", Products);
  fields("BaseInAppId", BaseInAppId);
}

// A linear search in which the first match wins. The pointer leads into `ProductsDescs`, so it
// must not outlive a change to that list.
const ProductDesc* GameProductManager::ById(std::string_view id) const {
  for (const ProductDesc& product : ProductsDescs) {
    if (EqualsIgnoringCase(product.Id, id)) return &product;
  }
  Log::MessageErrorFormat("Can't find product id: {0}", id);
  return nullptr;
}

void GameProductManager::Describe(Fields& fields) { fields("ProductsDescs", ProductsDescs); }

void GameProductManagerAsset::Describe(Fields& fields) { fields("GameProductManager", *GameProductManager); }

}  // namespace ember
