/// Premium's reward of the day, which depends on the day of the week. It comes after the daily bonus.
#pragma once

#include "economy/premium/premium_reward_popup.h"

namespace ember {

class PremiumDailyPopup final : public PremiumRewardPopup {
 protected:
  /// None without the game clock, or when the week's list is short: the day is still marked taken.
  const PremiumConfig::DailyBonusItem* Gift() const override;
  bool IsTaken() const override;
  void MarkTaken() override;
};

}  // namespace ember
