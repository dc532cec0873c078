/*
 * Fills the offer's popup from its calendar entry each time it opens, and lets its button be
 * pressed only between opening and closing. The entry is looked up through the base; without one,
 * the popup keeps the content it had.
 */
#include "events/popups/offer_common_popup.h"

#include <fmt/format.h>

#include "economy/windows/reward_element.h"
#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_text.h"
#include "events/buttons/event_popup_button.h"
#include "events/calendar/calendar_event_handler.h"
#include "foundation/registries/sprite_manager_wrapper.h"

namespace ember {

void OfferCommonPopup::Describe(Fields& fields) {
  OfferPopupBase::Describe(fields);
  fields("offerTitle", offerTitle);
  fields("offerDiscount", offerDiscount);
  fields("rewardElements", rewardElements);
  fields("coinReward", coinReward);
  fields("boosterLayout", boosterLayout);
}

void OfferCommonPopup::OnOpenAction() {
  OfferPopupBase::OnOpenAction();
  const std::shared_ptr<CalendarOfferHandler> offer = GetOffer();
  if (!offer) return;

  // GetOffer has already found the event under this name, so the lookup needs no check of its own.
  const PlayerDataEntity& event = _contexts->playerData.GetEventById(eventName);
  if (event.hasEventButton() && event.eventButton().value) {
    EventPopupButton& button = *event.eventButton().value;
    button.popupReference = this;
    // The text is copied once, so that the popup opens with the same time left as the event's
    // button.
    if (timeLeftReference && button.timerLabel) timeLeftReference->text = button.timerLabel->text;
  }
  if (offerTitle) offerTitle->text = GetOfferTitle(offer->event_name_loc_key);
  // Undoes the lock that OnCloseAction sets; without it, a popup shown again could not sell.
  if (purchaseButton) purchaseButton->interactable = true;
  if (offerDiscount) offerDiscount->text = fmt::format("{}%", offer->discount_percent);
  ShowRewards(*offer);
}

void OfferCommonPopup::ShowRewards(const CalendarOfferHandler& offer) {
  const std::vector<ProductContent> boosters = offer.GetProductsContent();
  if (coinReward) {
    coinReward->GetNode().SetActive(offer.coins_amount > 0);
    coinReward->SetText(fmt::format("{}", offer.coins_amount));
    // Coins without boosters are drawn at 1.5 times their size; the other branch resets the scale
    // left by an earlier offer.
    coinReward->GetNode().SetLocalScale(boosters.empty() ? Vec3(kLoneCoinsScale, kLoneCoinsScale, 0) : Vec3(1));
  }
  if (boosterLayout) boosterLayout->SetActive(!boosters.empty());
  // Goes over the slots, not the boosters, so that slots left over are switched off: three slots
  // and two boosters hide the third.
  for (std::size_t slot = 0; slot < rewardElements.size(); ++slot) {
    if (!rewardElements[slot]) continue;
    RewardElement& element = *rewardElements[slot];
    const bool isShown = slot < boosters.size();
    element.GetNode().SetActive(isShown);
    if (!isShown) continue;
    // The sprite's id contains the enum's name, so a renamed reward type needs a renamed sprite.
    element.SetSprite(_contexts->SpriteManager().ById("reward" + EnumName(boosters[slot].Type)));
    element.SetText(fmt::format("x{}", boosters[slot].Amount));
  }
}

void OfferCommonPopup::OnCloseAction() {
  OfferPopupBase::OnCloseAction();
  // Stops presses while the popup goes away.
  if (purchaseButton) purchaseButton->interactable = false;
}

}  // namespace ember
