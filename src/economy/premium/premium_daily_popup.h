/// Premium's reward of the day, which depends on the day of the week. It comes after the daily bonus.
#pragma once

#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class PremiumRewardsView;

class PremiumDailyPopup final : public BasePopup {
 public:
  Ref<BaseButton> buttonGetReward;
  Ref<PremiumRewardsView> rewards;

  /// Grants today's reward once: a second press, or one after it was taken today, only closes the popup.
  void GetReward();

  void Describe(Fields& fields) override;

 private:
  void DoAwake() override;
  void OnOpenAction() override;
};

}  // namespace ember
