/*
 * Ties an offer's popup to the event it shows: it finds the entry, reports the view, and passes a
 * press of the button to the event's behaviour. _isBought is cleared at each opening and set by
 * the first purchase, so later calls in that showing end at once.
 */
#include "events/popups/offer_popup_base.h"

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/plugins_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "events/behaviours/i_buy_offer_ability.h"
#include "events/behaviours/i_event_behaviour.h"
#include "events/calendar/calendar_event_handler.h"
#include "foundation/text/localization_wrapper.h"
#include "social/analytics/firebase_manager.h"

namespace ember {

void OfferPopupBase::Describe(Fields& fields) {
  EventPopupBase::Describe(fields);
  fields("purchaseButton", purchaseButton);
}

std::string OfferPopupBase::GetOfferTitle(std::string_view key) const {
  if (key.empty()) return {};
  const Ref<LocalizationWrapper> texts = _contexts->Localization();
  // Without localization the key itself is shown, so a title is never blank for a key that is not
  // empty.
  if (!texts) return std::string(key);
  return texts->HasKey(key) ? texts->GetText(key) : texts->GetText(DEFAULT_TITLE_KEY);
}

std::shared_ptr<CalendarOfferHandler> OfferPopupBase::GetOffer() const {
  const PlayerDataContext& player = _contexts->playerData;
  // The name is checked before the lookup. An event without a handler, or whose handler is no
  // offer, gives null as well.
  if (eventName.empty() || !player.HasEventWithId(eventName)) return nullptr;
  const PlayerDataEntity& event = player.GetEventById(eventName);
  if (!event.hasEventHandler()) return nullptr;
  return std::dynamic_pointer_cast<CalendarOfferHandler>(event.eventHandler().value);
}

void OfferPopupBase::OnOpenAction() {
  // Read before the base's opening, so the report tells how the popup was opened whatever the base
  // does with the flag.
  const bool isAuto = *IsAutoOpen;
  EventPopupBase::OnOpenAction();
  _isBought = false;
  if (const std::shared_ptr<CalendarOfferHandler> offer = GetOffer(); offer && _contexts->plugins.hasFirebase()) {
    _contexts->plugins.firebase().value->OfferViewRecommended(offer->android_product, isAuto);
  }
  *IsAutoOpen = false;
}

void OfferPopupBase::DoEnable() {
  EventPopupBase::DoEnable();
  if (purchaseButton) purchaseButton->clicked.Add(this, &OfferPopupBase::OnPurchasePressed);
}

void OfferPopupBase::OnDisableAction() {
  // Pairs with the Add in DoEnable, so the popup listens only while it is enabled.
  if (purchaseButton) purchaseButton->clicked.Remove(this, &OfferPopupBase::OnPurchasePressed);
  EventPopupBase::OnDisableAction();
}

void OfferPopupBase::OnPurchasePressed() { OfferWasBought(); }

void OfferPopupBase::OfferWasBought() {
  // A second press while the popup goes away must not grant the offer again.
  if (_isBought) return;
  // Set before Buy, so that a call coming back in during the grant ends at the check above.
  _isBought = true;
  const std::shared_ptr<IEventBehaviour> behaviour = GetEventBehaviour(eventName);
  if (auto* offer = dynamic_cast<IBuyOfferAbility*>(behaviour.get())) offer->Buy();
  EventSuccessed();
}

}  // namespace ember
