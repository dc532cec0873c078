/// The puzzle scene's offer of one pre-level booster, alone or in a pack at the pre-level booster configuration's
/// prices. A purchase adds to the stock and never chooses the booster; with too few coins the shop opens and nothing
/// else changes.
#pragma once

#include <string>

#include "foundation/config/prebooster_config.h"
#include "persistence/booster_type.h"
#include "puzzle/ui/popups/popup.h"
#include "ui/prelevel/prebooster_offer.h"

namespace ember {

class UiButton;
class UiImage;

class BuyPreboosterPopupMatch3 final : public Popup {
 public:
  Ref<UiText> _boosterNameTitle;
  Ref<UiText> _boosterDescription;
  Ref<UiText> _boosterSoloAmount;
  Ref<UiText> _boosterSoloPrice;
  Ref<UiText> _boosterMultiAmount;
  Ref<UiText> _boosterMultiPrice;
  /// The pack's full price, struck through.
  Ref<UiText> _boosterMultiOldPrice;
  Ref<UiButton> _boosterSoloBuyButton;
  Ref<UiButton> _boosterMultiBuyButton;
  Ref<UiButton> _closePopupButton;
  Ref<UiImage> _boosterSoloImage;
  Ref<UiImage> _boosterMultiImage;

  /// Fills the offer for the booster with this inventory id.
  void SetBoosterInfo(const std::string& boosterName, BoosterType boosterType);
  void OnSoloBuyButtonClick();
  void OnMultiBuyButtonClick();
  void MakePurchase(int purchasedAmount, int price);

  int PriceForOne() const { return _config.priceForOne; }
  int MultiPrice() const { return _multiPrice; }

  void Describe(Fields& fields) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnHide() override;

 private:
  void Buy(int amount, int price, bool isPack);
  void EnableButtons(bool enabled);
  /// The terms of the booster on offer, as the town's offer sells them too.
  PreboosterOffer Offer() const { return PreboosterOffer::Of(_boosterName, _boosterType, _config); }

  std::string _boosterName;
  BoosterType _boosterType = BoosterType::Unknown;
  /// The booster's row of the pre-level booster table, as it was when the offer was filled.
  PreboosterConfig::PreboosterInfo _config;
  /// The pack at its discount.
  int _multiPrice = 0;
};

}  // namespace ember
