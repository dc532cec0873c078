/// One reward of today's daily gift: its picture and its amount, or the time that it lasts.
#pragma once

#include "engine/core/date_time.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class UiImage;
class UiText;

class DailyBonusClaimItem final : public Behaviour {
 public:
  Ref<UiImage> _rewardImage;
  Ref<UiText> _rewardCount;

  /// "x3".
  void SetRewardInfo(SpriteRef rewardImg, int amount);
  /// "+1h 30m", or "+45m" below an hour.
  void SetTimeAsAmount(TimeSpan timeSpan);
  /// The text that `SetTimeAsAmount` shows.
  static std::string TimeAsAmount(TimeSpan timeSpan);

  void Describe(Fields& fields) override;
};

}  // namespace ember
