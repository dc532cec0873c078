/// What the shop gives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/product_content.h"
#include "foundation/bundles/bundle_asset_wrapper.h"

namespace ember {

struct ProductDesc {
  std::string Id;
  int CoinsAmount = 0;
  std::uint64_t LivesAmount = 0;
  std::vector<ProductContent> Products;
  /// The key by which it is granted.
  std::string BaseInAppId;

  void Describe(Fields& fields);
};

class GameProductManager final {
 public:
  /// In the order of the shop's items.
  std::vector<ProductDesc> ProductsDescs;

  /// Ignores case. Null for an unknown id.
  const ProductDesc* ById(std::string_view id) const;

  void Describe(Fields& fields);
};

class GameProductManagerAsset final : public BundleAssetWrapper<GameProductManagerAsset> {
 public:
  /// Never null. The shared context holds on to it.
  const std::shared_ptr<ember::GameProductManager> GameProductManager = std::make_shared<ember::GameProductManager>();

  const std::shared_ptr<ember::GameProductManager>& GetGameProductManager() const {
    return GetInstance().GameProductManager;
  }

  BundleTypes GetBundleAssetType() const override { return BundleTypes::PRODUCTS_BUNDLE; }
  void Describe(Fields& fields) override;
};

}  // namespace ember
