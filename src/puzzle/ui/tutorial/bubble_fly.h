/// A decoration that floats its node up and sideways along two curves over a time, and takes it away at the end.
#pragma once

#include "engine/animation/key_curve.h"
#include "engine/core/math.h"
#include "engine/scene/behaviour.h"

namespace ember {

class BubbleFly final : public Behaviour {
 public:
  /// Seconds from the start to the end of the flight.
  float FlyTime = 10;
  /// The sideways and the upward share of the way, each over the share of the time gone.
  KeyCurve XCurve;
  KeyCurve YCurve;
  float UpDistance = 5;
  float WidthDistance = 10;
  bool PlayOnAwake = true;
  bool KillOnFinish = true;

  /// Starts the flight again from where the node stands now.
  void Play();
  bool IsPlaying() const { return _isPlaying; }

  void Describe(Fields& fields) override;

 private:
  void OnStart() override;
  void OnUpdate() override;

  bool _isPlaying = false;
  float _currentTime = 0;
  Vec3 _startPosition{0, 0, 0};
};

}  // namespace ember
