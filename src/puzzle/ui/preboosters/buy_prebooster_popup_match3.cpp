#include "puzzle/ui/preboosters/buy_prebooster_popup_match3.h"

#include <optional>

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/ui/preboosters/prebooster_info_match3.h"
#include "puzzle/ui/prices/rewards_common_data.h"
#include "social/analytics/firebase_manager.h"
#include "ui/prelevel/prebooster_purchase_sources.h"

namespace ember {
namespace {

std::string AmountText(int amount) { return "x" + std::to_string(amount); }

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
  _boosterName = boosterName;
  _boosterType = boosterType;
  _priceForOne = config.priceForOne;
  _multiAmount = config.multiAmount;

  if (const Ref<LocalizationWrapper> texts = contexts.Localization()) {
    SetText(_boosterNameTitle, texts->GetText(config.boosterNameKey));
    SetText(_boosterDescription, texts->GetText(config.boosterDescriptionKey));
  }
  if (_boosterSoloImage) _boosterSoloImage->sprite = config.boosterSprite;
  if (_boosterMultiImage) _boosterMultiImage->sprite = config.boosterSprite;

  SetText(_boosterSoloPrice, std::to_string(_priceForOne));
  SetText(_boosterSoloAmount, AmountText(1));
  const int fullPrice = _priceForOne * _multiAmount;
  _multiPrice = DiscountedPrice(fullPrice, config.salePercentForMulti);
  SetText(_boosterMultiOldPrice, std::to_string(fullPrice));
  SetText(_boosterMultiPrice, std::to_string(_multiPrice));
  SetText(_boosterMultiAmount, AmountText(_multiAmount));
}

void BuyPreboosterPopupMatch3::OnSoloBuyButtonClick() { Buy(1, _priceForOne, false); }

void BuyPreboosterPopupMatch3::OnMultiBuyButtonClick() { Buy(_multiAmount, _multiPrice, true); }

void BuyPreboosterPopupMatch3::Buy(int amount, int price, bool isPack) {
  const std::optional<PreboosterPurchaseSources> sources = PreboosterPurchaseSources::Of(_boosterType, isPack);
  FirebaseManager* analytics = Analytics();
  if (Contexts::Coins() < price) {
    OpenShopPopup();
    if (analytics && sources) analytics->BankOpen(sources->bank);
    return;
  }
  if (analytics && sources) analytics->PreBoosterBuy(sources->buy);
  MakePurchase(amount, price);
}

void BuyPreboosterPopupMatch3::MakePurchase(int purchasedAmount, int price) {
  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  player.boosterData().value->GetInfo(_boosterName)->AddAmount(purchasedAmount);
  player.ReplaceCoins(player.coins().value - price);
  if (FirebaseManager* analytics = Analytics()) {
    analytics->SpendVirtualCurrencyRecommended(RewardType::Coin, "match3_buy_" + _boosterName, price);
    analytics->EarnVirtualCurrencyRecommended(Contexts::GetRewardType(_boosterType), "purchased_for_coins",
                                              purchasedAmount);
  }
  player.CreateEntity().AddSaveData(DataTypes::Resources);
  PreboosterInfoMatch3::OnBoosterPurchased->Raise();
  EnableButtons(false);
  Hide();
}

}  // namespace ember
