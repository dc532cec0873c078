/// A finger that shows the player where to press: it rests a little below its place, then moves up onto it while
/// taking its pressed size, and drops back, without end.
#pragma once

#include "engine/animation/tweens/tween.h"

namespace ember {

class Node;
class Object;

struct FingerPress {
  /// How far below its place the finger rests.
  float Drop = 0;
  float RestScale = 1;
  float PressedScale = 1;
  /// One press and one release.
  float Seconds = 1;
};

/// Shows `finger` and starts its endless press, which dies with `owner`. The finger's place is where it stands now.
Tween PlayPressingFinger(const Object& owner, Node& finger, const FingerPress& press);

}  // namespace ember
