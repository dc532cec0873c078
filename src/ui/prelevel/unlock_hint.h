/// The bubble beside a locked booster that tells at which level it opens. Every such bubble moves alike: it grows and
/// fades in, stays a while, and shrinks and fades away. Its picture is the first `UiImage` at or below it.
#pragma once

#include "engine/animation/tweens/tween.h"

namespace ember {

class Node;
class Object;

class UnlockHint final {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kHoldSeconds = 2;

  UnlockHint() = delete;

  /// Shows the bubble once from its present look; the sequence belongs to `owner`.
  static TweenSequence Play(const Object& owner, Node& bubble);
  /// Shrinks the bubble to nothing and clears its picture, ready to be played.
  static void Hide(Node& bubble);
};

}  // namespace ember
