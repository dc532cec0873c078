/// A row of reward pictures with their amounts, for the rewards that premium hands out. Slots beyond the rewards are
/// hidden; rewards beyond the slots are granted all the same, but not shown.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"
#include "foundation/config/daily_login_bonus_config.h"

namespace ember {

class PremiumRewardsView final : public Behaviour {
 public:
  /// Each a picture with an "Amount" label below it.
  std::vector<Ref<Node>> slots;

  /// Null shows none.
  void Show(const DailyLoginBonusConfig::DailyBonusItem* item);

  void Describe(Fields& fields) override;
};

}  // namespace ember
