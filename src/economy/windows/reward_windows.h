/// The layouts of the reward window: many rewards at once, or a single one.
#pragma once

#include <vector>

#include "economy/windows/base_reward_window.h"

namespace ember {

class RewardElement;
class UiImage;
class UiText;

/// One element for each reward; coins and lives are credited as their icons start to fly.
class BigRewardWindow final : public BaseRewardWindow {
 public:
  std::vector<Ref<RewardElement>> _rewardElements;

  /// Fills as many elements as there are; the rest of the rewards are still granted.
  void SetReward(std::vector<Reward> rewards, bool isTemporary, std::string source) override;

  void Describe(Fields& fields) override;

 protected:
  void ShowRewardAnimation(RewardType rewardType, int count) override;
  void OnDisableAction() override;

 private:
  /// The element that shows the entry being granted, or else the first of its type.
  const RewardElement* ElementFor(RewardType rewardType) const;
};

/// One reward; coins and lives are credited when their icons have landed, or when the flight is cut short.
class RewardWindow : public BaseRewardWindow {
 public:
  Ref<UiImage> _rewardImage;
  Ref<UiText> _rewardText;

  /// Shows the first reward. More are an error of the opener, but all are granted.
  void SetReward(std::vector<Reward> rewards, bool isTemporary, std::string source) override;

  void Describe(Fields& fields) override;

 protected:
  void ShowRewardAnimation(RewardType rewardType, int count) override;
};

/// The single-reward window of the video quest, with a look of its own.
class RewardADSQuestWindow final : public RewardWindow {};

}  // namespace ember
