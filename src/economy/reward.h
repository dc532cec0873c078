/// Something that the game hands to the player.
#pragma once

#include "economy/reward_type.h"

namespace ember {

class Fields;

struct Reward {
  RewardType type = RewardType::Sling;
  int count = 1;

  bool operator==(const Reward&) const = default;

  /// Credits it at once, with no window and without asking for a save. The endless kinds count in hours. Stars, and the
  /// pre-level boosters that have no slot, give nothing.
  void Save() const;

  /// The inventory's id of a booster that is counted in the stock; null for any other reward.
  static const char* BoosterId(RewardType type);

  void Describe(Fields& fields);
};

}  // namespace ember
