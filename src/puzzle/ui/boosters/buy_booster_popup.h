/// Sells a booster of the bar that has run out, in a small and a big pack, at the price table's prices (or the
/// booster's own, when the table has no row for it). A purchase pays, grants, saves and arms one booster at once;
/// with too few coins the shop opens and nothing else changes.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/core/ref.h"
#include "puzzle/ui/popups/popup.h"
#include "puzzle/ui/prices/rewards_common_collection.h"

namespace ember {

class BoosterButton;
class BoosterConfirmPanel;
class LocalizationWrapper;
class UiImage;
class UiText;

class BuyBoosterPopup final : public Popup {
 public:
  Ref<UiText> Title;
  Ref<UiText> SoloPriceLabel;
  Ref<UiText> MultiPriceLabel;
  Ref<UiText> OldPriceLabel;
  Ref<UiText> Description;
  Ref<UiText> SoloAmountBoosterLabel;
  Ref<UiText> MultiAmountBoosterLabel;
  Ref<UiImage> Icon;
  Ref<UiImage> MultiIcon;
  Ref<LocalizationWrapper> Localization;
  Ref<BoosterConfirmPanel> BoosterConfirm;
  AssetRef<RewardsCommonCollection> RewardsCollection{RewardsCommonCollection::kAssetPath};

  BoosterButton* Booster() const { return _booster.Get(); }
  /// Fills the popup for the button's booster.
  void SetBooster(BoosterButton& button);
  int Amount() const { return _amount; }
  int MultiAmount() const { return _multiAmount; }
  int Price() const { return _price; }
  int MultiPrice() const { return _multiPrice; }
  void SetAmount(int value);
  void SetMultiAmount(int value);
  void SetPrice(int value);
  void SetMultiPrice(int value);

  void OnSoloBuyClick();
  void OnMultiBuyClick();
  void PurchaseAction(int amount, int price);

  void Describe(Fields& fields) override;

 protected:
  void OnAdditionalValidate() override;

 private:
  int _price = 0;
  int _multiPrice = 0;
  int _amount = 0;
  int _multiAmount = 0;
  Ref<BoosterButton> _booster;
};

}  // namespace ember
