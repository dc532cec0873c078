/*
 * Swells the coin picture and brings it back to scale 1, with the timing of the target counter.
 */
#include "puzzle/ui/hud/coins_counter.h"

#include "engine/animation/tweens/tweens.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "puzzle/ui/hud/target_counter.h"

namespace ember {

void CoinsCounter::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("CoinImage", CoinImage);
  fields("_bounceScale", _bounceScale);
}

void CoinsCounter::PlayBounceEffect() {
  if (_bounceEffectSequence.IsAlive() || !CoinImage) return;
  Node& image = CoinImage->GetNode();
  // Clearing the handle once the sequence is gone leaves nothing alive for the next request's
  // check to find.
  _bounceEffectSequence = TweenSequence(image)
                              .Append(Tweens::Scale(image, _bounceScale, TargetCounter::kBounceUpSeconds))
                              .Append(Tweens::Scale(image, 1, TargetCounter::kBounceDownSeconds))
                              .WhenGone(this, [this] { _bounceEffectSequence = {}; });
}

void CoinsCounter::OnDestroy() {
  // The sequence is built on the picture's node, not on this counter, so it is stopped here by
  // hand.
  _bounceEffectSequence.Kill();
  if (CoinImage) Tweens::Kill(CoinImage->GetNode());
}

}  // namespace ember
