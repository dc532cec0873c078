/// What the wheel shows when it has stopped: the prize's picture and count, which grow in together, and for a jackpot
/// also the endless booster that came with its coins.
#pragma once

#include <string>

#include "economy/type_of_wheel_reward.h"
#include "engine/animation/tweens/tween.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class UiImage;
class UiText;

class WheelOfFortuneRewardScreen final : public Behaviour {
 public:
  static constexpr float kGrowSeconds = 0.5f;

  Ref<UiImage> rewardImage;
  Ref<UiText> rewardCount;
  TweenSequence animationSeq;
  Ref<Node> bonus;
  Ref<UiImage> bonusImage;
  Ref<UiText> bonusCount;

  /// Shows the booster that came with a jackpot, or none.
  void ShowBonus(SpriteRef picture, std::string text);
  void HideBonus();

  /// The prize that the wheel stopped on: its picture and "x" and its count.
  void ShowPrize(SpriteRef picture, int count, TypeOfWheelReward type);
  /// Coins and hearts stand a little to the right, where their picture has room.
  void PlaceImgCentered(TypeOfWheelReward type);
  /// The kinds whose picture is drawn left of its middle, on the wheel and on this screen.
  static bool IsDrawnOffCentre(TypeOfWheelReward type);

  void Describe(Fields& fields) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ember
