/// The gift that premium brings once, when it begins.
#pragma once

#include "ui/popups/base_popup.h"

namespace ember {

class BaseButton;
class PremiumRewardsView;

class PremiumFirstRewardPopup final : public BasePopup {
 public:
  Ref<BaseButton> buttonGetReward;
  Ref<PremiumRewardsView> rewards;

  /// Grants it once: a second press, or one after it was taken, only closes the popup.
  void GetReward();

  void Describe(Fields& fields) override;

 private:
  void DoAwake() override;
  void OnOpenAction() override;
};

}  // namespace ember
