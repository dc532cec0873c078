/*
 * Offers one booster singly and as a pack, and sells either for coins. `SetBoosterInfo` works out
 * a `PreboosterOffer` and writes its amounts and prices on the labels; both buttons later buy from
 * that same offer, so what is shown is what is charged. `Buy` then either opens the shop or
 * reports the purchase and lets `MakePurchase` pay and close.
 */
#include "ui/prelevel/buy_prebooster_popup.h"

#include "economy/shop/shop.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/text/localization_wrapper.h"
#include "ui/buttons/base_button.h"
#include "ui/prelevel/prebooster_info.h"
#include "ui/prelevel/prebooster_offer.h"

namespace ember {
void BuyPreboosterPopup::Describe(Fields& fields) {
  BasePopup::Describe(fields);
  fields("_boosterNameTitle", _boosterNameTitle);
  fields("_boosterDescription", _boosterDescription);
  fields("_boosterSoloBuyButton", _boosterSoloBuyButton);
  fields("_boosterMultiBuyButton", _boosterMultiBuyButton);
  fields("_boosterSoloImage", _boosterSoloImage);
  fields("_boosterSoloAmount", _boosterSoloAmount);
  fields("_boosterSoloPrice", _boosterSoloPrice);
  fields("_boosterMultiImage", _boosterMultiImage);
  fields("_boosterMultiAmount", _boosterMultiAmount);
  fields("_boosterMultiPrice", _boosterMultiPrice);
  fields("_boosterMultiOldPrice", _boosterMultiOldPrice);
}

// The handlers are added once for the view and stay on through later showings; `EnableBuyButtons`
// is what stops the clicks.
void BuyPreboosterPopup::DoAwake() {
  _boosterSoloBuyButton->Clicked.Add(this, &BuyPreboosterPopup::OnSoloBuyButtonClick);
  _boosterMultiBuyButton->Clicked.Add(this, &BuyPreboosterPopup::OnMultiBuyButtonClick);
}

// `MakePurchase` leaves the buttons disabled, so a view that is shown again has to switch them
// back on.
void BuyPreboosterPopup::DoEnable() { EnableBuyButtons(true); }

void BuyPreboosterPopup::EnableBuyButtons(bool enabled) {
  _boosterSoloBuyButton->Button->interactable = enabled;
  _boosterMultiBuyButton->Button->interactable = enabled;
}

void BuyPreboosterPopup::SetBoosterInfo(const std::string& boosterName, BoosterType boosterType) {
  const PreboosterConfig::PreboosterInfo& config =
      _contexts->assets.configurableRoot().value->PreboosterConfig->ById(boosterName);
  // Kept as a member because the clicks, the reports and `MultiPrice` read it later. This method
  // therefore has to run before the popup can sell anything.
  _offer = PreboosterOffer::Of(boosterName, boosterType, config);

  const LocalizationWrapper& texts = *_contexts->Localization();
  _boosterNameTitle->text = texts.GetText(config.boosterNameKey);
  _boosterDescription->text = texts.GetText(config.boosterDescriptionKey);
  _boosterSoloImage->sprite = config.boosterSprite;
  _boosterMultiImage->sprite = config.boosterSprite;

  _boosterSoloPrice->text = std::to_string(_offer.priceForOne);
  _boosterSoloAmount->text = PreboosterAmountText(1);
  // The undiscounted price of the whole pack, shown next to the one that is charged.
  _boosterMultiOldPrice->text = std::to_string(_offer.fullMultiPrice);
  _boosterMultiPrice->text = std::to_string(_offer.multiPrice);
  _boosterMultiAmount->text = PreboosterAmountText(_offer.multiAmount);
}

void BuyPreboosterPopup::OnSoloBuyButtonClick() { Buy(1, _offer.priceForOne, false); }

void BuyPreboosterPopup::OnMultiBuyButtonClick() { Buy(_offer.multiAmount, _offer.multiPrice, true); }

// `isPack` matters to the reports alone; what is bought follows from `amount` and `price`.
void BuyPreboosterPopup::Buy(int amount, int price, bool isPack) {
  if (!PreboosterOffer::CanPay(price)) {
    // The popup stays open with its buttons enabled, so the purchase can be tried again after a
    // visit to the shop.
    OpenShop();
    _offer.ReportShopOpened(isPack);
    return;
  }
  _offer.ReportPurchase(isPack);
  MakePurchase(amount, price);
}

void BuyPreboosterPopup::OpenShop() { _contexts->FindOrCreatePopup<Shop>().SetOpen(true); }

// Doesn't compare the price with the player's coins; `Buy` has done so by the time it calls.
void BuyPreboosterPopup::MakePurchase(int purchasedAmount, int price) {
  _offer.Pay(_contexts->playerData, purchasedAmount, price);
  // Raised after the payment, so that listeners don't act on the amounts from before it.
  PreboosterInfo::OnBoosterPurchased->Raise();
  // Disabled before `Close`, so that another tap while the popup goes away can't buy a second
  // time.
  EnableBuyButtons(false);
  Close();
}

}  // namespace ember
