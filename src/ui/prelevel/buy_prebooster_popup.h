/// Sells one pre-level booster, or a pack of them at a discount, for coins. With too few coins it opens the shop.
#pragma once

#include <string>

#include "persistence/booster_type.h"
#include "ui/popups/base_popup.h"
#include "ui/prelevel/prebooster_offer.h"

namespace ember {

class BaseButton;
class UiImage;
class UiText;

class BuyPreboosterPopup final : public BasePopup {
 public:
  /// Fills the popup for the booster with this id.
  void SetBoosterInfo(const std::string& boosterName, BoosterType boosterType);
  void OnSoloBuyButtonClick();
  void OnMultiBuyButtonClick();
  void OpenShop();
  void MakePurchase(int purchasedAmount, int price);

  int MultiPrice() const { return _offer.multiPrice; }

  void Describe(Fields& fields) override;

 private:
  void DoAwake() override;
  void DoEnable() override;

  void Buy(int amount, int price, bool isPack);
  void EnableBuyButtons(bool enabled);

  Ref<UiText> _boosterNameTitle;
  Ref<UiText> _boosterDescription;
  Ref<BaseButton> _boosterSoloBuyButton;
  Ref<BaseButton> _boosterMultiBuyButton;
  Ref<UiImage> _boosterSoloImage;
  Ref<UiText> _boosterSoloAmount;
  Ref<UiText> _boosterSoloPrice;
  Ref<UiImage> _boosterMultiImage;
  Ref<UiText> _boosterMultiAmount;
  Ref<UiText> _boosterMultiPrice;
  Ref<UiText> _boosterMultiOldPrice;
  PreboosterOffer _offer;
};

}  // namespace ember
