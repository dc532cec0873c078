/// Blends the night over the picture of the town's camera. It sits beside that camera's `LightPass`, whose picture
/// comes from `NightCamera`: an offscreen camera that sees only the lights. Where that picture is clear the town stays
/// as it is; where it is dark, the night's tint shows. Enabling the manager lets the night be seen.
#pragma once

#include "engine/animation/key_curve.h"
#include "engine/scene/behaviour.h"

namespace ember {

class LightPass;
class OrthoCamera;

class NightManager final : public Behaviour {
 public:
  /// Draws the night's picture; the alpha of its background is how dark the night is.
  Ref<OrthoCamera> NightCamera;
  /// Seconds that the change between day and night takes, and its easing.
  float AnimationTime = 1;
  KeyCurve Curve;

  /// How much of the night is blended in, from 0 to 1.
  void SetAlpha(float alpha);
  float GetAlpha() const;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

  LightPass* Pass() const;
  void FollowTownCamera() const;
};

}  // namespace ember
