/// The town's heads-up display: lives, coins and stars, room for other features' buttons, and the icons that fly
/// rewards in and stars out. Waking it, as after a level, has every system that shows the player's values look at them
/// again.
#pragma once

#include <array>
#include <string>

#include "economy/reward_type.h"
#include "foundation/injectable_behavour.h"
#include "ui/hud/flying_icons.h"

namespace ember {

class EarnStarsScreenUI;
class LiveButton;
class UiButton;
class UiText;

/// "12 345".
std::string FormatCoins(int coins);

class TopPanel final : public InjectableBehavour {
 public:
  /// Absent while there is no town.
  static Ref<TopPanel> Of(const Contexts& contexts);

  Event<> LivesUpdated;

  Ref<UiText> CoinsLabel;
  Ref<UiText> StarsLabel;
  /// The timer, and what stands in its place while the lives are full.
  Ref<UiText> LivesLabel;
  Ref<UiText> LivesLabelMax;
  Ref<Node> RightPanel;
  Ref<Node> LeftPanel;
  Ref<ember::LiveButton> LiveButton;

  /// For the shop's tutorial, which adds `OnClickCoinsButton` to the button.
  Ref<UiButton> CoinsButton;
  Ref<Node> CoinsButtonTutor;
  bool shopTutorActive = false;

  Ref<Node> HeartNotify() const { return _heartNotify; }

  void UpdateLivesCounter();
  void UpdateLivesTimer(std::string text);

  /// Flies icons from a place in the world of the interface into the panel. It always completes, also when none is
  /// free.
  Stream LaunchReward(RewardType type, int count, Vec3 start);
  /// Blocks the buttons at once, and until the stars have flown. The label shows them as spent, but they are not.
  Stream LaunchStars(int count, Vec3 finish);

  void OnStarsClick();
  void OnCoinsClick();
  void OnClickCoinsButton();

  /// Also lists the action "OnCoinsClick".
  void Describe(Fields& fields) override;

 private:
  struct IconKind {
    TemplateRef<> prefab;
    FlyingIcons pool;
  };

  void OnInject() override;
  void OnEnable() override;
  void OnUpdate() override;

  /// Null for a reward that has no icon.
  FlyingIcons* GetRewardIconPrefab(RewardType type);
  Vec3 GetFinishPosition(RewardType type) const;
  void SetStarsFlying(bool areFlying);

  IconKind _stars;
  IconKind _coins;
  IconKind _hearts;
  IconKind _boosterSling;
  IconKind _boosterZivaver;
  IconKind _boosterGlove;
  IconKind _preboosterRiddle;
  IconKind _preboosterCrossWithBomb;
  IconKind _preboosterTwoAirplanes;

  Ref<Node> _startPosition;
  Ref<Node> _finishCoinTransform;
  Ref<Node> _finishHeartTransform;
  Ref<Node> _finishBoosterTransform;
  Ref<Node> _particlesRoot;
  Ref<EarnStarsScreenUI> _earnStarsScreen;
  Ref<Node> _heartNotify;
  Ref<Node> _sendLogsBtn;
  bool _starAnimationIsActive = false;
};

}  // namespace ember
