/// How the wheel turns through one spin, frame by frame: it speeds up to full speed, keeps it for two seconds, slows
/// down onto a point inside the sector that was drawn, and then eases onto that sector's resting angle.
///
/// Each approach moves towards its goal by a bounded step, so it ends on the goal itself, never a frame short of it or
/// past it.
#pragma once

namespace ember {

class WheelSpinMotion final {
 public:
  /// Degrees a second.
  static constexpr float spinningMaxVelocity = 500;
  static constexpr float kFullSpeedSeconds = 2;
  /// A spin goes round three times more before it stops.
  static constexpr float kExtraTurnsDegrees = 1080;

  enum class Phase { Accelerate, FullSpeed, Approach, Settle, Done };

  /// `startAngle` is the wheel's angle, `landingShare` the point of the sector where the approach ends, from 0.1 to 0.9
  /// of its width, and `perfectFitAngle` the rest after it, from the sector's base.
  WheelSpinMotion(float startAngle, int rewardIndex, int rewardsCount, float landingShare, int perfectFitAngle);

  /// One frame of `dt` seconds. False once the wheel rests.
  bool Step(float dt);

  Phase GetPhase() const { return _phase; }
  /// As the wheel should show it; it turns clockwise, so the angle falls.
  float Angle() const { return _angle; }
  /// Where the approach ends, and where the wheel rests.
  float Target() const { return _target; }
  float Final() const { return _final; }

 private:
  void Aim();
  /// Moves `_angle` towards `goal`; true once there.
  bool ApproachTo(float goal, float dt);

  float _angle;
  float _velocity = 0;
  float _fullSpeedLeft = 0;
  float _base;
  float _target;
  float _final;
  float _sector;
  float _landingShare;
  Phase _phase = Phase::Accelerate;
};

}  // namespace ember
