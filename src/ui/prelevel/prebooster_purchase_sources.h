/// How the purchase of a pre-level booster, and the shop that too few coins open, are reported: by booster, and by
/// whether one or a pack was bought. Only the three pre-level boosters are reported.
#pragma once

#include <optional>

#include "persistence/booster_type.h"
#include "social/analytics/analytics_vocabulary.h"

namespace ember {

struct PreboosterPurchaseSources {
  BankOpenType bank;
  PreBoosterBuyType buy;

  static std::optional<PreboosterPurchaseSources> Of(BoosterType type, bool isPack);
};

}  // namespace ember
