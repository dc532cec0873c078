/// The standard shapes of a movement. "In" starts slowly, "Out" ends slowly; "Back" overshoots.
#pragma once

namespace ember {

enum class Ease {
  Linear,
  /// Stays at the start, and jumps at the end.
  Step,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  OutBounce,
};

/// The share of the way by which the "Back" shapes go beyond an end at most.
constexpr float kBackOvershoot = 0.1f;

/// How much of the way is covered after `share` of the time. Exactly 0 up to the start and 1 from the end on.
float ApplyEase(Ease ease, float share);

}  // namespace ember
