/*
 * Builds an endless loop of two halves, each moving and scaling the finger together.
 */
#include "puzzle/ui/effects/pressing_finger.h"

#include "engine/animation/tweens/tweens.h"
#include "engine/scene/node.h"

namespace ember {

Tween PlayPressingFinger(const Object& owner, Node& finger, const FingerPress& press) {
  finger.SetActive(true);
  const Vec2 rest = finger.AnchoredPosition();
  const Vec2 low = rest - Vec2(0, press.Drop);
  // Starting low and at rest size matches the state each cycle ends in, so the loop does not jump.
  // With a Drop of 20, a finger at y 100 swings between 80 and 100.
  finger.SetAnchoredPosition(low);
  finger.SetLocalScale(press.RestScale);
  const float half = press.Seconds / 2;
  return TweenSequence(owner)
      .Append(Tweens::Scale(finger, press.PressedScale, half))
      .Join(Tweens::MoveAnchored(finger, rest, half))
      .Append(Tweens::MoveAnchored(finger, low, half))
      .Join(Tweens::Scale(finger, press.RestScale, half))
      .Endless();
}

}  // namespace ember
