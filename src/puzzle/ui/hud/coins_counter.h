/// The level's coins in the head-up display; its coin bounces for each coin that lands on it.
#pragma once

#include "engine/animation/tweens/tween.h"
#include "engine/scene/behaviour.h"

namespace ember {

class UiImage;

class CoinsCounter final : public Behaviour {
 public:
  Ref<UiImage> CoinImage;

  /// One bounce at a time: a request while one runs is dropped.
  void PlayBounceEffect();

  void Describe(Fields& fields) override;

 private:
  void OnDestroy() override;

  Tween _bounceEffectSequence;
  float _bounceScale = 1.15f;
};

}  // namespace ember
