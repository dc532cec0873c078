/// The buy badge on a booster button: it opens the purchase popup for that button's booster.
#pragma once

#include "engine/core/ref.h"
#include "puzzle/board/match3_root.h"

namespace ember {

class BoosterButton;
class BuyBoosterPopup;
class UiButton;

class BoosterBuyButton final : public Match3Root {
 public:
  Ref<ember::BoosterButton> BoosterButton;
  Ref<BuyBoosterPopup> Popup;
  Ref<UiButton> ActionButton;

  void OnClick();

  void Describe(Fields& fields) override;

 protected:
  void OnAdditionalValidate() override;
};

}  // namespace ember
