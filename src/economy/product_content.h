/// So many of one booster, as part of a product or an offer.
#pragma once

#include "persistence/booster_type.h"

namespace ember {

class Fields;

struct ProductContent {
  BoosterType Type = BoosterType::Zivaver;
  int Amount = 0;

  bool operator==(const ProductContent&) const = default;

  void Describe(Fields& fields);
};

}  // namespace ember
