/// The terms on which a pre-level booster is sold, alone or as a pack at a discount, and its purchase with coins. The
/// town's offer and the puzzle's sell through the same terms and book a purchase the same way.
#pragma once

#include <string>

#include "foundation/config/prebooster_config.h"
#include "persistence/booster_type.h"

namespace ember {

class PlayerDataContext;

struct PreboosterOffer {
  std::string boosterName;
  BoosterType boosterType = BoosterType::Unknown;
  int priceForOne = 0;
  /// How many a pack holds.
  int multiAmount = 0;
  /// The pack at the price of its boosters one by one, and at its discount.
  int fullMultiPrice = 0;
  int multiPrice = 0;

  /// The terms of the booster's row in the pre-level booster table.
  static PreboosterOffer Of(const std::string& boosterName, BoosterType boosterType,
                            const PreboosterConfig::PreboosterInfo& config);

  static bool CanPay(int price);
  /// Reports the shop that too few coins open for one or the pack.
  void ReportShopOpened(bool isPack) const;
  /// Reports the purchase of one or the pack, before it is paid.
  void ReportPurchase(bool isPack) const;
  /// Adds `amount` to the stock, takes `price` in coins, reports both and saves the player's resources.
  void Pay(PlayerDataContext& player, int amount, int price) const;
};

/// A count of boosters as the offers show it.
std::string PreboosterAmountText(int amount);

}  // namespace ember
