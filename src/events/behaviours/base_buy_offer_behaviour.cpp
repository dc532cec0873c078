/*
 * Hands the purchase to `EventsHelper` under the event's id.
 */
#include "events/behaviours/base_buy_offer_behaviour.h"

#include "events/events_helper.h"

namespace ember {

void BaseBuyOfferBehaviour::Buy() { EventsHelper::BuyOffer(_eventID); }

}  // namespace ember
