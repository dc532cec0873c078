/*
 * Fills and runs a popup that sells one pre-level booster singly or as a pack. SetBoosterInfo
 * stores the booster's row and the pack price, and both buttons later charge from those stored
 * values, so it has to run before the popup is shown. The clicks meet in Buy, which either opens
 * the shop or goes on to MakePurchase. A payment raises the slots' shared purchase event and then
 * hides the popup.
 */
#include "puzzle/ui/preboosters/buy_prebooster_popup_match3.h"

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/text/localization_wrapper.h"
#include "puzzle/ui/preboosters/prebooster_info_match3.h"
#include "ui/prelevel/prebooster_offer.h"

namespace ember {
namespace {

void SetText(const Ref<UiText>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void BuyPreboosterPopupMatch3::Describe(Fields& fields) {
  Popup::Describe(fields);
  fields("_boosterNameTitle", _boosterNameTitle);
  fields("_boosterDescription", _boosterDescription);
  fields("_boosterSoloAmount", _boosterSoloAmount);
  fields("_boosterSoloPrice", _boosterSoloPrice);
  fields("_boosterMultiAmount", _boosterMultiAmount);
  fields("_boosterMultiPrice", _boosterMultiPrice);
  fields("_boosterMultiOldPrice", _boosterMultiOldPrice);
  fields("_boosterSoloBuyButton", _boosterSoloBuyButton);
  fields("_boosterMultiBuyButton", _boosterMultiBuyButton);
  fields("_closePopupButton", _closePopupButton);
  fields("_boosterSoloImage", _boosterSoloImage);
  fields("_boosterMultiImage", _boosterMultiImage);
}

void BuyPreboosterPopupMatch3::OnCreate() {
  Popup::OnCreate();
  if (_boosterSoloBuyButton) _boosterSoloBuyButton->clicked.Add(this, &BuyPreboosterPopupMatch3::OnSoloBuyButtonClick);
  if (_boosterMultiBuyButton) {
    _boosterMultiBuyButton->clicked.Add(this, &BuyPreboosterPopupMatch3::OnMultiBuyButtonClick);
  }
  if (_closePopupButton) _closePopupButton->clicked.Add(this, &BuyPreboosterPopupMatch3::Hide);
}

// Undoes the locks that MakePurchase and OnHide leave on the buttons, so the popup can be shown
// again after a purchase.
void BuyPreboosterPopupMatch3::OnEnable() {
  EnableButtons(true);
  if (_closePopupButton) _closePopupButton->interactable = true;
  LoadAutoImages();
}

void BuyPreboosterPopupMatch3::OnHide() {
  if (_closePopupButton) _closePopupButton->interactable = false;
}

void BuyPreboosterPopupMatch3::EnableButtons(bool enabled) {
  if (_boosterSoloBuyButton) _boosterSoloBuyButton->interactable = enabled;
  if (_boosterMultiBuyButton) _boosterMultiBuyButton->interactable = enabled;
}

void BuyPreboosterPopupMatch3::SetBoosterInfo(const std::string& boosterName, BoosterType boosterType) {
  Contexts& contexts = Contexts::sharedInstance();
  // Stored by value: the price on the label and the price charged come from this one copy, even if
  // the table changes while the popup is open.
  _config = contexts.assets.configurableRoot().value->PreboosterConfig->ById(boosterName);
  _boosterName = boosterName;
  _boosterType = boosterType;

  if (const Ref<LocalizationWrapper> texts = contexts.Localization()) {
    SetText(_boosterNameTitle, texts->GetText(_config.boosterNameKey));
    SetText(_boosterDescription, texts->GetText(_config.boosterDescriptionKey));
  }
  if (_boosterSoloImage) _boosterSoloImage->sprite = _config.boosterSprite;
  if (_boosterMultiImage) _boosterMultiImage->sprite = _config.boosterSprite;

  SetText(_boosterSoloPrice, std::to_string(_config.priceForOne));
  SetText(_boosterSoloAmount, PreboosterAmountText(1));

  // Offer() is built from the name, type and row, so those three have to be assigned before this
  // call.
  const PreboosterOffer offer = Offer();
  _multiPrice = offer.multiPrice;
  SetText(_boosterMultiOldPrice, std::to_string(offer.fullMultiPrice));
  SetText(_boosterMultiPrice, std::to_string(_multiPrice));
  SetText(_boosterMultiAmount, PreboosterAmountText(_config.multiAmount));
}

void BuyPreboosterPopupMatch3::OnSoloBuyButtonClick() { Buy(1, _config.priceForOne, false); }

void BuyPreboosterPopupMatch3::OnMultiBuyButtonClick() { Buy(_config.multiAmount, _multiPrice, true); }

// Both buttons end here; isPack only tells the reports which offer was tapped, while amount and
// price decide what is bought. When the coins do not cover the price, nothing is paid and the
// popup is not hidden.
void BuyPreboosterPopupMatch3::Buy(int amount, int price, bool isPack) {
  const PreboosterOffer offer = Offer();
  if (!PreboosterOffer::CanPay(price)) {
    OpenShopPopup();
    offer.ReportShopOpened(isPack);
    return;
  }
  offer.ReportPurchase(isPack);
  MakePurchase(amount, price);
}

// Does not check the coins itself, so a caller has to test CanPay first, as Buy does.
void BuyPreboosterPopupMatch3::MakePurchase(int purchasedAmount, int price) {
  Offer().Pay(Contexts::sharedInstance().playerData, purchasedAmount, price);
  // Raised after the payment, because the listening slots read the stock again at once and would
  // otherwise draw the old amount.
  PreboosterInfoMatch3::OnBoosterPurchased->Raise();
  // Locked before hiding, so that a second tap while the popup closes cannot pay twice.
  EnableButtons(false);
  if (_closePopupButton) _closePopupButton->interactable = false;
  Hide();
}

}  // namespace ember
