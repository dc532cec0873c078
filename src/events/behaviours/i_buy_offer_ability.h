/// A behaviour whose event can be bought: its offer popup calls `Buy` once the player has taken the offer.
#pragma once

namespace ember {

class IBuyOfferAbility {
 public:
  virtual ~IBuyOfferAbility() = default;

  /// Grants the contents of the offer.
  virtual void Buy() = 0;
};

}  // namespace ember
