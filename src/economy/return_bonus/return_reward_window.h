/// The window of the return bonus: the rewards of the tier that the days of absence reached, one line each.
///
/// Claiming writes the moment of the claim, from which the next absence counts, and credits every reward; coins and
/// lives come with their icons, and also when the flight is cut short.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/windows/reward_windows.h"
#include "engine/assets/asset_ref.h"

namespace ember {

class RewardElement;

class ReturnRewardWindow final : public RewardWindow {
 public:
  /// Where the moment of the last claim is kept, as text on the game clock.
  static constexpr const char* kTimerKey = "rewards_on_return_timer";
  /// How it is written and read, whatever the device's language.
  static constexpr const char* kMomentPattern = "yyyy-MM-dd HH:mm:ss";

  ReturnRewardWindow() { _isNeedKill = false; }

  Ref<Node> rewardItemsRoot;
  TemplateRef<RewardElement> rewardItemPrefab;
  std::vector<Ref<RewardElement>> rewardItemsSpawned;
  /// The tier shown.
  int lastID = 0;

  void SetReward(std::vector<Reward> rewards, bool isTemporary, std::string source) override;
  /// The claim button: reports the return, then collects.
  void GetRewardProxy();

  /// Writes the game clock's now as the moment of the last claim.
  static void StoreNow();
  /// Days since the last claim, or nothing when no readable moment is kept.
  static std::optional<double> DaysAway();

  void Describe(Fields& fields) override;

 protected:
  void ShowRewardAnimation(RewardType rewardType, int count) override;
};

}  // namespace ember
