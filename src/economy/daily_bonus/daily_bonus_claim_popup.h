/// Today's gift of the daily bonus, cell by cell, with its claim and the video that doubles it.
#pragma once

#include <string>
#include <vector>

#include "economy/windows/base_reward_window.h"
#include "engine/core/event.h"
#include "engine/core/run_local.h"

namespace ember {

// TODO(#9): the cells, the doubling and the claim. [daily]
class DailyBonusClaimPopup final : public BaseRewardWindow {
 public:
  /// Raised by the rewarded-video reward when the doubling video was watched to its end.
  static inline RunLocal<Event<>> DailyDoubledEvent;

  void SetReward(std::vector<Reward> rewards, bool isTemporary, std::string source) override;

 protected:
  void ShowRewardAnimation(RewardType rewardType, int count) override;
};

}  // namespace ember
