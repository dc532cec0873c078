/*
 * Builds the bubble's animation and its hidden starting state from the same two properties, scale
 * and picture alpha.
 */
#include "ui/prelevel/unlock_hint.h"

#include "engine/animation/tweens/tweens.h"
#include "engine/scene/node.h"
#include "engine/widgets/ui_image.h"

namespace ember {
namespace {

// May be null; the bubble then only scales.
UiImage* Picture(const Node& bubble) { return bubble.GetInChildren<UiImage>(Among::All); }

}  // namespace

TweenSequence UnlockHint::Play(const Object& owner, Node& bubble) {
  UiImage* image = Picture(bubble);
  // Each fade is joined to the scaling before it, so both run together: 0.5 + 2 + 0.5 makes 3
  // seconds.
  TweenSequence sequence = TweenSequence(owner).Append(Tweens::Scale(bubble, 1, kFadeSeconds));
  if (image) sequence.Join(Tweens::Fade(*image, 1, kFadeSeconds));
  sequence.AppendPause(kHoldSeconds).Append(Tweens::Scale(bubble, 0, kFadeSeconds));
  if (image) sequence.Join(Tweens::Fade(*image, 0, kFadeSeconds));
  return sequence;
}

void UnlockHint::Hide(Node& bubble) {
  bubble.SetLocalScale(0);
  if (UiImage* image = Picture(bubble)) image->color.a = 0;
}

}  // namespace ember
