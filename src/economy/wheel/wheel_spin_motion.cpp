#include "economy/wheel/wheel_spin_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace ember {
namespace {

constexpr float kFullCircle = 360;
/// Added to the slowing speed's goal, so that the wheel never stops short of its goal.
constexpr float kCreepVelocity = 1;
/// Added to the speed when working out how fast the speed may change.
constexpr float kVelocityChangeFloor = 5;

/// From 0 up to but not including 360.
float Normalized(float degrees) {
  const float turned = std::fmod(degrees, kFullCircle);
  return turned < 0 ? turned + kFullCircle : turned;
}

}  // namespace

WheelSpinMotion::WheelSpinMotion(float startAngle, int rewardIndex, int rewardsCount, float landingShare,
                                 int perfectFitAngle)
    : _angle(startAngle), _landingShare(landingShare) {
  _sector = kFullCircle / static_cast<float>(std::max(1, rewardsCount));
  _base = kFullCircle - _sector * static_cast<float>(rewardIndex) - kExtraTurnsDegrees;
  _target = _base - _sector * _landingShare;
  _final = _base + static_cast<float>(perfectFitAngle);
}

bool WheelSpinMotion::Step(float dt) {
  switch (_phase) {
    case Phase::Accelerate:
      _velocity = MoveTowards(_velocity, spinningMaxVelocity, spinningMaxVelocity * dt);
      _angle -= _velocity * dt;
      if (_velocity == spinningMaxVelocity) {
        _phase = Phase::FullSpeed;
        _fullSpeedLeft = kFullSpeedSeconds - dt;
      }
      return true;
    case Phase::FullSpeed:
      _angle -= spinningMaxVelocity * dt;
      _fullSpeedLeft -= dt;
      if (_fullSpeedLeft <= 0) Aim();
      return true;
    case Phase::Approach:
      if (ApproachTo(_target, dt)) _phase = Phase::Settle;
      return true;
    case Phase::Settle:
      if (ApproachTo(_final, dt)) _phase = Phase::Done;
      return _phase != Phase::Done;
    case Phase::Done:
      return false;
  }
  return false;
}

void WheelSpinMotion::Aim() {
  // The angle is read back as the wheel shows it, within one turn.
  _angle = Normalized(_angle);
  _phase = Phase::Approach;
}

bool WheelSpinMotion::ApproachTo(float goal, float dt) {
  const float wanted = std::min(spinningMaxVelocity, std::abs(_angle - goal) + kCreepVelocity);
  _velocity = MoveTowards(_velocity, wanted, (_velocity + kVelocityChangeFloor) * dt);
  _angle = MoveTowards(_angle, goal, _velocity * dt);
  return _angle == goal;
}

}  // namespace ember
