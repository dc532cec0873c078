/// The screen of a won level. It opens showing the totals from before the win; the claim flies the star and eleven
/// coins into their counters while the labels count, and two seconds later the player is back in the town. The reward
/// itself was credited before the screen opened: the flights only animate the labels.
#pragma once

#include <string>

#include "engine/assets/asset_ref.h"
#include "ui/popups/base_popup.h"

namespace ember {

class BlockAdButton;
class LevelRule;
class UiButton;
class UiText;

class WinScreen final : public BasePopup {
 public:
  static constexpr int kFlyingCoins = 11;
  static constexpr float kSceneChangeSeconds = 2;

  Ref<UiText> RewardCoinsLabel;
  Ref<UiText> StarsLabel;
  Ref<UiButton> claimReward;
  /// Built and kept hidden: the doubling by video is not offered here.
  Ref<UiButton> doubleRewardButton;
  Ref<BlockAdButton> _blockAdButton;
  TemplateRef<> coinFlyPrefab;
  /// Where the coins start; it carries the picture that fades and the sound of the flight.
  Ref<Node> coinFlyFrom;
  TemplateRef<> starFlyPrefab;
  TemplateRef<> starExplosionPrefab;
  Ref<Node> starFlyFrom;
  Ref<Node> starFlyTo;
  float targetStarScale = 0.3f;
  float starFlyTime = 1;
  /// Shows that this level's reward was doubled by an advert before it.
  Ref<Node> _x2Plank;

  /// Before it opens.
  void SetRewardCoins(int amount);
  /// After a watched doubling video, which credits the coins itself.
  void SetDoubledReward();
  void DoubleRewardButtonPressed();
  void RemoveButtons();
  void FlyCoins();
  void FlyStars();

  /// Lists "DoubleRewardButtonPressed" as an action.
  void Describe(Fields& fields) override;

 protected:
  void DoEnable() override;

 private:
  Routine ChangeScene(float seconds);
  void SwitchOffAdButton();
  void ShowHudCoins(int coins);
  LevelRule* Rule() const;
  /// Where flights land and how high their arc rises, in the world.
  float ArcRise() const;

  int _rewardStore = 0;
  int _goldWithoutLevelPrize = 0;
  int _starsWithoutLevelPrize = 0;
  /// Shared by the coins of one claim.
  int _textNum = 0;
  int _currentAmount = 0;
};

}  // namespace ember
