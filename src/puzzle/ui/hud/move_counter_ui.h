/// The moves left. A change made while the display is hidden shows once it is back; added moves fly up as "+5".
#pragma once

#include <optional>
#include <string>

#include "engine/animation/tweens/tween.h"
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace ember {

class UiText;

class MoveCounterUI final : public Behaviour {
 public:
  static constexpr float kPulseScale = 1.4f;
  static constexpr float kPulseSeconds = 0.3f;
  static constexpr float kFlightRise = 60;
  static constexpr float kFlightSeconds = 0.9f;

  Ref<UiText> Counter;
  /// An inactive label under a canvas group, copied for each flying "+N".
  Ref<UiText> AddMovesFXTemplate;

  /// An endless level shows no number.
  void SetAmount(int moves, bool isEndlessMoves);
  void MovesFX(int amount);

  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;

  std::string _text;
  /// The counter's own size, taken before its first pulse, so that pulses close together do not add up.
  std::optional<Vec3> _restScale;
  Tween _pulse;
};

}  // namespace ember
