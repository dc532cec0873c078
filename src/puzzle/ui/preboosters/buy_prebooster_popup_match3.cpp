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
  const PreboosterConfig::PreboosterInfo& config =
      contexts.assets.configurableRoot().value->PreboosterConfig->ById(boosterName);
  _offer = PreboosterOffer::Of(boosterName, boosterType, config);

  if (const Ref<LocalizationWrapper> texts = contexts.Localization()) {
    SetText(_boosterNameTitle, texts->GetText(config.boosterNameKey));
    SetText(_boosterDescription, texts->GetText(config.boosterDescriptionKey));
  }
  if (_boosterSoloImage) _boosterSoloImage->sprite = config.boosterSprite;
  if (_boosterMultiImage) _boosterMultiImage->sprite = config.boosterSprite;

  SetText(_boosterSoloPrice, std::to_string(_offer.priceForOne));
  SetText(_boosterSoloAmount, PreboosterAmountText(1));
  SetText(_boosterMultiOldPrice, std::to_string(_offer.fullMultiPrice));
  SetText(_boosterMultiPrice, std::to_string(_offer.multiPrice));
  SetText(_boosterMultiAmount, PreboosterAmountText(_offer.multiAmount));
}

void BuyPreboosterPopupMatch3::OnSoloBuyButtonClick() { Buy(1, _offer.priceForOne, false); }

void BuyPreboosterPopupMatch3::OnMultiBuyButtonClick() { Buy(_offer.multiAmount, _offer.multiPrice, true); }

void BuyPreboosterPopupMatch3::Buy(int amount, int price, bool isPack) {
  if (!PreboosterOffer::CanPay(price)) {
    OpenShopPopup();
    _offer.ReportShopOpened(isPack);
    return;
  }
  _offer.ReportPurchase(isPack);
  MakePurchase(amount, price);
}

void BuyPreboosterPopupMatch3::MakePurchase(int purchasedAmount, int price) {
  _offer.Pay(Contexts::sharedInstance().playerData, purchasedAmount, price);
  PreboosterInfoMatch3::OnBoosterPurchased->Raise();
  EnableButtons(false);
  Hide();
}

}  // namespace ember
