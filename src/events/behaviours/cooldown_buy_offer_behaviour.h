/// An offer that comes back after each purchase, as a `CooldownEventBehaviour` does after each success.
#pragma once

#include "events/behaviours/cooldown_event_behaviour.h"
#include "events/behaviours/i_buy_offer_ability.h"

namespace ember {

class CooldownBuyOfferBehaviour : public CooldownEventBehaviour, public IBuyOfferAbility {
 public:
  /// Grants the offer's contents.
  void Buy() override;
};

}  // namespace ember
