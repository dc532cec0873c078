/// One flight of the town's camera, made from the template "DollyWithTrack" by `Contexts::MoveCameraToLocation`.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class CharactersEntity;
class Contexts;
class MainCameraScript;
class OrthoCamera;

/// Draws a real camera along a straight track, ever more slowly, and lets go of it at the end or when it is disabled.
class VirtualCamera final : public Behaviour {
 public:
  /// The seconds in which it covers all but a hundredth of the way.
  float damping = 1;

  /// Waits at the camera's place until `Depart`. `size` is the zoom to which it changes on the way.
  void SetTrack(OrthoCamera& camera, Vec2 destination, float size);
  void Depart() { _isUnderWay = true; }
  /// Leaves the zoom to others from now on.
  void ReleaseLens() { _holdsLens = false; }

  void Describe(Fields& fields) override;

 private:
  /// Ahead of the updates, which clamp the camera and watch it.
  void OnFixedStep() override;

  Ref<OrthoCamera> _camera;
  Vec2 _place{0, 0};
  Vec2 _destination{0, 0};
  float _size = 0;
  bool _isUnderWay = false;
  bool _holdsLens = true;
};

/// Starts the flight, and takes it as over when the camera has all but stopped, be it at its goal or at the bounds.
class DollyWithTrack final : public Behaviour {
 public:
  Ref<VirtualCamera> virtualCamera;

  /// Any positive `t` starts the flight in the next update. With `willFollow` the camera then follows the character.
  void StartMoveAfterTime(Contexts& contexts, Ref<CharactersEntity> character, float t, bool willFollow);
  bool IsMoving() const { return _isMoving; }

  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;
  void Depart();
  void WatchForArrival();

  Contexts* _contexts = nullptr;
  Ref<CharactersEntity> _targetCharacter;
  Ref<MainCameraScript> _cameraScript;
  Vec3 _prevPosition{0, 0, 0};
  float _timer = 0;
  /// Less movement than this in a frame, along each axis, counts as none.
  float _treshold = 0.05f;
  bool _isMoving = false;
  bool _swapCamera = false;
};

}  // namespace ember
