/// Today's gift of the daily bonus, cell by cell, with its claim and the video that doubles it.
///
/// Claiming credits each reward once, by the rules of every reward window, and then ends the day of the daily bonus
/// (`DailyBonusPopup::DailyObtainedEvent`). A gift with more rewards than cells shows what fits and grants all.
#pragma once

#include <string>
#include <vector>

#include "economy/windows/base_reward_window.h"
#include "engine/core/event.h"
#include "engine/core/run_local.h"

namespace ember {

class UiButton;
class BlockAdButton;
class DailyBonusClaimItem;

class DailyBonusClaimPopup final : public BaseRewardWindow {
 public:
  /// Raised by the rewarded-video reward when the doubling video was watched to its end.
  static inline RunLocal<Event<>> DailyDoubledEvent;
  static constexpr const char* kVideoPlacement = "Daily_login";

  DailyBonusClaimPopup() { _isNeedKill = false; }

  std::vector<Ref<DailyBonusClaimItem>> _rewardsList;
  Ref<UiButton> doubleClaimButton;
  Ref<BlockAdButton> _disableAdBtn;

  void SetReward(std::vector<Reward> rewards, bool isTemporary, std::string source) override;
  /// Forgets the gift it was given.
  void Clear();
  void OnDoubleClaimClicked();
  void DailyDoubled();

  const std::vector<Reward>& RewardsBuffer() const { return _rewardsBuffer; }
  bool WithDoubled() const { return _withDoubled; }

  void Describe(Fields& fields) override;

 protected:
  void ShowRewardAnimation(RewardType rewardType, int count) override;
  void OnRewardsCredited() override;

 private:
  void DoAwake() override;
  void OnOpenAction() override;
  void DoDestroy() override;

  void ShowCells();
  void SetVideoOffered(bool isOffered);

  std::vector<Reward> _rewardsBuffer;
  bool _withDoubled = false;
};

}  // namespace ember
