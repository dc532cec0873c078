/// The gift that premium brings once, when it begins.
#pragma once

#include "economy/premium/premium_reward_popup.h"

namespace ember {

class PremiumFirstRewardPopup final : public PremiumRewardPopup {
 protected:
  const PremiumConfig::DailyBonusItem* Gift() const override;
  bool IsTaken() const override;
  void MarkTaken() override;
};

}  // namespace ember
