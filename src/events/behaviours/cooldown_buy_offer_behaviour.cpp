/*
 * Hands the purchase to `EventsHelper::BuyOffer` under this event's id.
 */
#include "events/behaviours/cooldown_buy_offer_behaviour.h"

#include "events/events_helper.h"

namespace ember {

void CooldownBuyOfferBehaviour::Buy() { EventsHelper::BuyOffer(_eventID); }

}  // namespace ember
