/// A popup of premium that hands out one of its gifts: the gift's rewards in a row, and a button that takes them.
#pragma once

#include "foundation/config/premium_config.h"
#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class PremiumRewardsView;

class PremiumRewardPopup : public BasePopup {
 public:
  Ref<BaseButton> buttonGetReward;
  Ref<PremiumRewardsView> rewards;

  /// Grants the gift once: a second press, or one after it was taken, only closes the popup.
  void GetReward();

  void Describe(Fields& fields) override;

 protected:
  /// None when there is nothing to give.
  virtual const PremiumConfig::DailyBonusItem* Gift() const = 0;
  virtual bool IsTaken() const = 0;
  virtual void MarkTaken() = 0;

 private:
  void DoAwake() override;
  void OnOpenAction() override;
};

}  // namespace ember
