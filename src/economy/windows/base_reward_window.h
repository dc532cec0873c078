/// A popup that shows rewards and credits them when the player collects them.
#pragma once

#include <string>
#include <vector>

#include "economy/reward.h"
#include "ui/popups/base_popup.h"

namespace ember {

// TODO(#6): show and grant the rewards; derive `RewardWindow` and `BigRewardWindow`.
class BaseRewardWindow : public BasePopup {
 public:
  /// `source` is what the window reports the rewards as coming from.
  virtual void SetReward(std::vector<Reward> rewards, bool isTemporary, std::string source) = 0;
  virtual void ChangeRewardScreenSettings(bool isVideoReward) = 0;
  virtual void SetTitle(std::string textId) = 0;
};

}  // namespace ember
