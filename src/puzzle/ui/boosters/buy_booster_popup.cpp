/*
 * Prices and sells packs of the booster whose button was given to SetBooster. The setters store
 * each amount and price together with its label, and the two buy clicks pass a stored pair to
 * PurchaseAction. That method either opens the shop and returns, or records the sale, moves coins
 * and stock, arms the booster and asks for a save. The name of the button's node is the key
 * throughout: it selects the shop source, the booster type and the inventory entry.
 */
#include "puzzle/ui/boosters/buy_booster_popup.h"

#include <string>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "foundation/text/localization_wrapper.h"
#include "persistence/boosters/booster_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/boosters/a_booster.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/boosters/booster_button.h"
#include "puzzle/ui/boosters/booster_confirm_panel.h"
#include "social/analytics/firebase_manager.h"
#include "ui/sound/music_player.h"

namespace ember {
namespace {

std::string AmountText(int amount) { return "x" + std::to_string(amount); }

/// Where the shop was opened from, by the button that could not be paid.
std::optional<BankOpenType> ShopSource(const std::string& buttonName, bool isSmallPack) {
  if (buttonName == BoosterData::SLINGSHOT_BOOSTER) return isSmallPack ? BankOpenType::SlingX1 : BankOpenType::SlingX3;
  if (buttonName == BoosterData::ZIVAVER_BOOSTER)
    return isSmallPack ? BankOpenType::ZivaverX1 : BankOpenType::ZivaverX3;
  if (buttonName == BoosterData::GLOVE_BOOSTER) return isSmallPack ? BankOpenType::GloveX1 : BankOpenType::GloveX3;
  // A name outside the three yields no source, and the caller then opens the shop without
  // reporting it.
  return std::nullopt;
}

BoosterType PurchasedType(const std::string& buttonName) {
  if (buttonName == BoosterData::SLINGSHOT_BOOSTER) return BoosterType::Sling;
  if (buttonName == BoosterData::ZIVAVER_BOOSTER) return BoosterType::Zivaver;
  if (buttonName == BoosterData::GLOVE_BOOSTER) return BoosterType::Glove;
  // There is no empty answer here as in ShopSource: a sale under another name is still recorded,
  // as Unknown.
  return BoosterType::Unknown;
}

}  // namespace

void BuyBoosterPopup::OnAdditionalValidate() {
  const Scene* scene = GetNode().GetScene();
  // Without a scene nothing is looked up, not even the shared texts.
  if (!scene) return;
  if (!Localization) Localization = scene->FindFirst<LocalizationWrapper>(Among::All);
  // The texts live with the game's resources when the scene holds none of its own.
  if (!Localization) Localization = Contexts::sharedInstance().Localization();
  if (!BoosterConfirm) BoosterConfirm = scene->FindFirst<BoosterConfirmPanel>(Among::All);
}

void BuyBoosterPopup::SetBooster(BoosterButton& button) {
  _booster = button;
  const ABooster* booster = button.Booster();
  if (!booster) return;
  if (Description && Localization) Description->text = Localization->GetText(booster->Description);

  // The booster's own values are only the fallback. A table row replaces all four at once, so the
  // two sources never mix.
  int price = booster->Price;
  int sale = booster->MultiBuySale;
  int amount = booster->BuyAmount;
  int multiAmount = booster->BuyMultiAmount;
  if (const RewardsBoosterData* row = RewardsCollection->RewardsCommon().GetBooster(booster->KeyInCollection)) {
    price = row->Price;
    sale = row->MultiBuySale;
    amount = row->BuyAmount;
    multiAmount = row->BuyMultiAmount;
  }
  SetAmount(amount);
  SetMultiAmount(multiAmount);
  SetPrice(price);
  // The big pack's full price is the price times its count: 100 and 3 give 300, which goes into
  // the discount here and undiscounted onto the old price label.
  SetMultiPrice(DiscountedPrice(price * multiAmount, sale));
  if (OldPriceLabel) OldPriceLabel->text = std::to_string(price * multiAmount);
  if (Icon) Icon->sprite = booster->Icon;
  if (MultiIcon) MultiIcon->sprite = booster->Icon;
  if (Title && Localization) Title->text = Localization->GetText(booster->BoosterNameKey);
}

void BuyBoosterPopup::SetAmount(int value) {
  _amount = value;
  if (SoloAmountBoosterLabel) SoloAmountBoosterLabel->text = AmountText(value);
}

void BuyBoosterPopup::SetMultiAmount(int value) {
  _multiAmount = value;
  if (MultiAmountBoosterLabel) MultiAmountBoosterLabel->text = AmountText(value);
}

void BuyBoosterPopup::SetPrice(int value) {
  _price = value;
  if (SoloPriceLabel) SoloPriceLabel->text = std::to_string(value);
}

void BuyBoosterPopup::SetMultiPrice(int value) {
  _multiPrice = value;
  if (MultiPriceLabel) MultiPriceLabel->text = std::to_string(value);
}

void BuyBoosterPopup::OnSoloBuyClick() { PurchaseAction(_amount, _price); }

void BuyBoosterPopup::OnMultiBuyClick() { PurchaseAction(_multiAmount, _multiPrice); }

void BuyBoosterPopup::PurchaseAction(int amount, int price) {
  MusicPlayer::Play("ButtonTap");
  BoosterButton* button = _booster.Get();
  if (!button) return;
  const std::string name = button->GetNode().name;
  FirebaseManager* analytics = Analytics();

  // Having exactly the price is enough: 100 coins pay for a pack of 100 and leave 0.
  if (Contexts::Coins() < price) {
    if (analytics) {
      // A pack of one is reported as the small one, whichever button was tapped.
      if (const std::optional<BankOpenType> source = ShopSource(name, amount == 1)) analytics->BankOpen(*source);
    }
    OpenShopPopup();
    return;
  }

  SessionInfo* session = Current();
  // A purchase without a running session still pays and grants; only the level's record and the
  // arming below are left out.
  if (session) {
    LevelRule& rule = session->Rule();
    rule.BoosterPurchased(PurchasedType(name), amount);
    // The level's totals add up over purchases: two packs of 3 at 250 each leave a count of 6 and
    // a sum of 500.
    BoosterAnalyticsData& bought = rule.Boosters[name];
    bought.count += amount;
    bought.summ += price;
  }
  if (analytics) {
    analytics->EarnVirtualCurrencyRecommended(Contexts::GetRewardType(PurchasedType(name)), "purchased_for_coins",
                                              amount);
  }

  PlayerDataContext& player = Contexts::sharedInstance().playerData;
  Contexts::SetCoins(Contexts::Coins() - price);
  if (player.hasBoosterData() && player.boosterData().value) {
    const std::shared_ptr<BoosterData> inventory = player.boosterData().value;
    // Spending a negative amount adds stock, so a pack of 3 is passed as -3.
    inventory->SpentBooster(name, -amount);
    player.ReplaceBoosterData(inventory);
  }

  // Arming comes after the grant above, so that the booster has stock to draw on when the level
  // runs it.
  if (session) session->WannaApplyBooster = *button;
  GetNode().SetActive(false);
  if (BoosterConfirm) {
    // Filled before it is activated, because the panel's OnEnable starts the pulse only if the
    // usage text is already visible. False means no tutorial, so the cross stays tappable unless
    // the slots are locked.
    BoosterConfirm->GrabBoosterInfo(*button, false);
    BoosterConfirm->GetNode().SetActive(true);
  }
  // The save is requested once both coins and stock have changed, so it does not catch one without
  // the other.
  player.CreateEntity().AddSaveData(DataTypes::Resources);
  Hide();
}

void BuyBoosterPopup::Describe(Fields& fields) {
  Popup::Describe(fields);
  fields("Title", Title);
  fields("SoloPriceLabel", SoloPriceLabel);
  fields("MultiPriceLabel", MultiPriceLabel);
  fields("OldPriceLabel", OldPriceLabel);
  fields("Description", Description);
  fields("SoloAmountBoosterLabel", SoloAmountBoosterLabel);
  fields("MultiAmountBoosterLabel", MultiAmountBoosterLabel);
  fields("Icon", Icon);
  fields("MultiIcon", MultiIcon);
  fields("Localization", Localization);
  fields("BoosterConfirm", BoosterConfirm);
  fields("RewardsCollection", RewardsCollection);
  fields.Action("OnSoloBuyClick", this, &BuyBoosterPopup::OnSoloBuyClick);
  fields.Action("OnMultiBuyClick", this, &BuyBoosterPopup::OnMultiBuyClick);
}

}  // namespace ember
