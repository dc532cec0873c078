#include "ui/prelevel/buy_prebooster_popup.h"

#include <optional>

#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/ui/prices/rewards_common_data.h"
#include "social/analytics/firebase_manager.h"
#include "ui/buttons/base_button.h"
#include "ui/prelevel/prebooster_info.h"
#include "ui/prelevel/prebooster_purchase_sources.h"

namespace ember {
namespace {

std::string AmountText(int amount) { return "x" + std::to_string(amount); }

}  // namespace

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

void BuyPreboosterPopup::DoAwake() {
  _boosterSoloBuyButton->Clicked.Add(this, &BuyPreboosterPopup::OnSoloBuyButtonClick);
  _boosterMultiBuyButton->Clicked.Add(this, &BuyPreboosterPopup::OnMultiBuyButtonClick);
}

void BuyPreboosterPopup::DoEnable() { EnableBuyButtons(true); }

void BuyPreboosterPopup::EnableBuyButtons(bool enabled) {
  _boosterSoloBuyButton->Button->interactable = enabled;
  _boosterMultiBuyButton->Button->interactable = enabled;
}

void BuyPreboosterPopup::SetBoosterInfo(const std::string& boosterName, BoosterType boosterType) {
  const PreboosterConfig::PreboosterInfo& config =
      _contexts->assets.configurableRoot().value->PreboosterConfig->ById(boosterName);
  _boosterType = boosterType;
  _boosterName = boosterName;
  _priceForOne = config.priceForOne;
  _multiAmount = config.multiAmount;

  const LocalizationWrapper& texts = *_contexts->Localization();
  _boosterNameTitle->text = texts.GetText(config.boosterNameKey);
  _boosterDescription->text = texts.GetText(config.boosterDescriptionKey);
  _boosterSoloImage->sprite = config.boosterSprite;
  _boosterMultiImage->sprite = config.boosterSprite;

  _boosterSoloPrice->text = std::to_string(_priceForOne);
  _boosterSoloAmount->text = AmountText(1);
  const int oldPrice = config.priceForOne * config.multiAmount;
  _multiPrice = DiscountedPrice(oldPrice, config.salePercentForMulti);
  _boosterMultiOldPrice->text = std::to_string(oldPrice);
  _boosterMultiPrice->text = std::to_string(_multiPrice);
  _boosterMultiAmount->text = AmountText(_multiAmount);
}

void BuyPreboosterPopup::OnSoloBuyButtonClick() { Buy(1, _priceForOne, false); }

void BuyPreboosterPopup::OnMultiBuyButtonClick() { Buy(_multiAmount, _multiPrice, true); }

void BuyPreboosterPopup::Buy(int amount, int price, bool isPack) {
  const std::optional<PreboosterPurchaseSources> sources = PreboosterPurchaseSources::Of(_boosterType, isPack);
  FirebaseManager* analytics = Analytics();
  if (Contexts::Coins() < price) {
    OpenShop();
    if (analytics && sources) analytics->BankOpen(sources->bank);
    return;
  }
  if (analytics && sources) analytics->PreBoosterBuy(sources->buy);
  MakePurchase(amount, price);
}

// TODO(#9): the shop always exists.
void BuyPreboosterPopup::OpenShop() {
  if (_contexts->HasPopup("Shop")) _contexts->FindOrCreatePopup("Shop").SetOpen(true);
}

void BuyPreboosterPopup::MakePurchase(int purchasedAmount, int price) {
  PlayerDataContext& player = _contexts->playerData;
  player.boosterData().value->GetInfo(_boosterName)->AddAmount(purchasedAmount);
  player.ReplaceCoins(player.coins().value - price);
  if (FirebaseManager* analytics = Analytics()) {
    analytics->SpendVirtualCurrencyRecommended(RewardType::Coin, "match3_buy_" + _boosterName, price);
    analytics->EarnVirtualCurrencyRecommended(Contexts::GetRewardType(_boosterType), "purchased_for_coins",
                                              purchasedAmount);
  }
  player.CreateEntity().AddSaveData(DataTypes::Resources);
  PreboosterInfo::OnBoosterPurchased->Raise();
  EnableBuyButtons(false);
  Close();
}

}  // namespace ember
