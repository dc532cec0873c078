/// An offer that is taken once: its purchase grants the offer's contents and ends it for good.
#pragma once

#include "events/behaviours/base_event_behaviour.h"
#include "events/behaviours/i_buy_offer_ability.h"

namespace ember {

class BaseBuyOfferBehaviour final : public BaseEventBehaviour, public IBuyOfferAbility {
 public:
  /// Grants the offer's contents.
  void Buy() override;
};

}  // namespace ember
