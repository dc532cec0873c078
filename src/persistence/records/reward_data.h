/// What a live event pays, as it is kept in the event's saved state.
#pragma once

#include <vector>

#include "economy/reward_type.h"

namespace ember {

class Fields;

struct RewardData {
  RewardType type = RewardType::Sling;
  int count = 1;

  void Describe(Fields& fields);
};

/// One grade: the rewards that are earned when the event's progress reaches `value`.
struct ProductData {
  int value = 0;
  std::vector<RewardData> rewards;

  void Describe(Fields& fields);
};

}  // namespace ember
