/// What the town's camera does by itself after a flight: it follows a character, and eases back to the usual zoom.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class OrthoCamera;

class MainCameraScript final : public Behaviour {
 public:
  static constexpr float kUsualSize = 4;

  Ref<OrthoCamera> camera;
  /// The share of the way to the target that it covers in a second.
  int speed = 3;

  void StartZoom();
  void StopZoom() { _clampOrtho = false; }
  void StartFollow() { _isFollowing = true; }
  void StopFollow() { _isFollowing = false; }
  void SetTargetCoords(Ref<Node> target) { _currentFollowTarget = target; }

  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;
  void EaseZoom();
  void Follow();

  Ref<Node> _currentFollowTarget;
  bool _isFollowing = false;
  bool _clampOrtho = false;
  float _duration = 1.5f;
  /// As a share of `_duration`.
  float _elapsed = 0;
  float _treshold = 0.05f;
};

}  // namespace ember
