/// The popup of an offer of coins and boosters: its title, its discount, the coins, and one slot for each booster.
/// Boosters beyond the slots are not shown, and still granted.
#pragma once

#include <vector>

#include "events/popups/offer_popup_base.h"

namespace ember {

class RewardElement;

class OfferCommonPopup final : public OfferPopupBase {
 public:
  Ref<UiText> offerTitle;
  /// May be absent.
  Ref<UiText> offerDiscount;
  /// The booster slots.
  std::vector<Ref<RewardElement>> rewardElements;
  Ref<RewardElement> coinReward;
  /// Holds the booster slots.
  Ref<Node> boosterLayout;

  void Describe(Fields& fields) override;

 protected:
  void OnOpenAction() override;
  void OnCloseAction() override;

 private:
  static constexpr float kLoneCoinsScale = 1.5f;

  void ShowRewards(const CalendarOfferHandler& offer);
};

}  // namespace ember
