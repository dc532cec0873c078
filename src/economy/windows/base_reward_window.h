/// A popup that shows rewards and credits them when the player collects them.
///
/// The opener hands it the list with `SetReward` and opens it; the claim button calls `GetReward`, which credits every
/// entry once, flies the icons to the top panel and closes the window a second later. A second claim credits nothing.
/// Endless kinds count in minutes here (a reward credited without a window counts them in hours). Coins and lives are
/// credited by each layout's `ShowRewardAnimation`; an interrupted flight still credits them.
#pragma once

#include <string>
#include <vector>

#include "economy/reward.h"
#include "ui/popups/base_popup.h"
#include "ui/popups/letter_migration_popup.h"

namespace ember {

class PlayerDataEntity;
class UiText;
template <class E>
class EntityGroup;

class BaseRewardWindow : public BasePopup {
 public:
  /// `source` is what the window reports the rewards as coming from.
  virtual void SetReward(std::vector<Reward> rewards, bool isTemporary, std::string source) = 0;
  /// A video reward shows the video title and starts the puzzle once collected.
  void ChangeRewardScreenSettings(bool isVideoReward);
  /// An empty key keeps the title.
  void SetTitle(std::string textId);
  /// Credits everything that was not yet credited, and closes the window a moment later.
  void GetReward();

  /// Whether the rewards still wait to be collected.
  bool HasRewards() const { return _hasRewards; }

  /// The endless kinds, whose count is minutes.
  static bool CountsMinutes(RewardType type);
  /// "1h 30m", "2h", "45m"; empty for no time.
  static std::string DurationText(int minutes);

  void Describe(Fields& fields) override;

 protected:
  /// Credits coins and lives of that type, as the layout flies them.
  virtual void ShowRewardAnimation(RewardType rewardType, int count) = 0;
  /// Once the claim has credited everything. Only the daily bonus's own window ends the day with it.
  virtual void OnRewardsCredited() {}

  void OnOpenAction() override;
  void OnCloseAction() override;

 private:
  void ShowTitle(const std::string& key);
  void CloseAfterClaim();

 protected:
  /// What every `SetReward` does first.
  void StoreRewards(std::vector<Reward> list, bool temporary, std::string source);

  /// "Name\nxCount", or the count alone when the type has no name; the endless kinds name their time in place of a
  /// count.
  std::string RewardLine(const Reward& reward) const;
  /// Adds coins or lives once, reports them, and asks for the resources to be saved.
  void CreditCoinsOrLives(RewardType rewardType, int count);
  /// The same for a flight that may outlive the window.
  static void CreditCoinsOrLives(RewardType rewardType, int count, const std::string& source);

  /// The position in the list of the entry that `ShowRewardAnimation` is called for; past the end for one that the
  /// claim appended.
  int _walkIndex = 0;

  Ref<UiText> titleName;
  std::string dayFinishedTitle;
  std::string rewardTitle;
  std::vector<Reward> rewards;
  bool _hasRewards = false;
  bool isTemporary = false;
  bool startAfterReward = false;
  std::string rewardSource;
  std::vector<RewardLocalKey> RewardNameLocalKeys;
  /// The players whose social-login reward waits, as the window found them when it opened.
  EntityGroup<PlayerDataEntity>* _openFacebook = nullptr;
};

}  // namespace ember
