/*
 * Fills in the prize and the optional bonus, and animates the prize whenever the screen is
 * enabled. Setting the contents and playing the growth are separate: ShowPrize and ShowBonus only
 * write widgets, while OnEnable starts the tween and OnDisable ends it.
 */
#include "economy/wheel/wheel_of_fortune_reward_screen.h"

#include <fmt/format.h>

#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"

namespace ember {
namespace {

constexpr float kNudgedX = 25;

}  // namespace

void WheelOfFortuneRewardScreen::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("rewardImage", rewardImage);
  fields("rewardCount", rewardCount);
  fields("bonus", bonus);
  fields("bonusImage", bonusImage);
  fields("bonusCount", bonusCount);
}

void WheelOfFortuneRewardScreen::ShowBonus(SpriteRef picture, std::string text) {
  bonusImage->sprite = picture;
  bonusCount->text = std::move(text);
  bonus->SetActive(true);
}

void WheelOfFortuneRewardScreen::HideBonus() { bonus->SetActive(false); }

// Both scales go back to zero first, so a screen opened again, even after a growth that was cut
// short, starts from nothing.
void WheelOfFortuneRewardScreen::OnEnable() {
  Node& image = rewardImage->GetNode();
  Node& count = rewardCount->GetNode();
  image.SetLocalScale(0);
  count.SetLocalScale(0);
  animationSeq = TweenSequence(GetNode())
                     .Append(Tweens::Scale(image, 1, kGrowSeconds).Unscaled())
                     .Join(Tweens::Scale(count, 1, kGrowSeconds).Unscaled());
}

void WheelOfFortuneRewardScreen::OnDisable() { animationSeq.Kill(); }

void WheelOfFortuneRewardScreen::ShowPrize(SpriteRef picture, int count, TypeOfWheelReward type) {
  rewardImage->sprite = picture;
  rewardCount->text = fmt::format("x{}", count);
  PlaceImgCentered(type);
}

bool WheelOfFortuneRewardScreen::IsDrawnOffCentre(TypeOfWheelReward type) {
  return type == TypeOfWheelReward::Coins || type == TypeOfWheelReward::InfLives;
}

// Sets x outright instead of adding to it, so repeated calls don't pile up: coins give 25, a
// centred kind gives 0, and y is kept.
void WheelOfFortuneRewardScreen::PlaceImgCentered(TypeOfWheelReward type) {
  Node& image = rewardImage->GetNode();
  image.SetAnchoredPosition({IsDrawnOffCentre(type) ? kNudgedX : 0, image.AnchoredPosition().y});
}

}  // namespace ember
