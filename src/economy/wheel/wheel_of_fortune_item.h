/// One sector of the wheel of fortune: its prize's picture and count, turned to its place on the wheel.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "foundation/config/wheel_of_fortune_config.h"

namespace ember {

class UiImage;
class UiText;

class WheelOfFortuneItem final : public Behaviour {
 public:
  /// Each sector is turned by this much more than the one before, whatever the number of sectors.
  static constexpr float kDegreesPerSector = 360 * 0.125f;

  int index = 0;
  Ref<UiText> counter;
  Ref<UiImage> icon;
  Rgba jackpotTextColor{1, 0.84f, 0.29f, 1};
  Vec2 jackpotIconSize{50, 50};
  WheelReward reward;

  /// Shows `sector` at its place.
  void Fill(const WheelReward& sector);
  /// The jackpot's look: a picture of its own size, and the word in place of a count.
  void ShowAsJackpot(std::string caption);

  void Describe(Fields& fields) override;
};

}  // namespace ember
