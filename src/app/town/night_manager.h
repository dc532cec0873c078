/// Blends the night over the picture of the town's camera.
#pragma once

#include "engine/animation/key_curve.h"
#include "engine/scene/behaviour.h"

namespace ember {

class OrthoCamera;

// TODO(#6): draw the night's picture and blend it over the town's.
class NightManager final : public Behaviour {
 public:
  /// Draws the night's picture; the alpha of its background is how dark the night is.
  Ref<OrthoCamera> NightCamera;
  /// Seconds that the change between day and night takes, and its easing.
  float AnimationTime = 1;
  KeyCurve Curve;

  void Describe(Fields& fields) override;
};

}  // namespace ember
