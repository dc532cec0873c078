/// Hands out the products of the catalogue. The game takes no payment: taking a product grants its contents at once.
#pragma once

#include <string_view>

#include "engine/core/event.h"

namespace ember {

class Contexts;
struct ProductDesc;

class InAppManager final {
 public:
  explicit InAppManager(Contexts& contexts) : _contexts(contexts) {}

  /// After every grant. An open shop shows the new balance.
  Event<> CoinsBuyEvent;

  /// The first product whose `BaseInAppId` is this one, compared exactly. An unknown id grants nothing.
  void GetProductForFreeWithId(std::string_view productId);

 private:
  const ProductDesc* FindProduct(std::string_view productId) const;
  void GrantCoins(int amount) const;
  void GrantBoosters(const ProductDesc& product) const;

  Contexts& _contexts;
};

}  // namespace ember
