/// The player's part in moving the town's camera, after the pan: its speed, the zoom, the glide and the bounds.
#pragma once

#include "app/input/touch_systems.h"

namespace ember {

/// Joins the bounds of the areas that are loaded when the loop starts.
class CameraBoundsSystem final : public System {
 public:
  explicit CameraBoundsSystem(Contexts& contexts) : _contexts(contexts) {}

  void Initialize() override;

 private:
  Contexts& _contexts;
};

/// Measures a pan, for the glide that follows it.
class CameraSpeedSystem final : public TickSystem {
 public:
  explicit CameraSpeedSystem(Contexts& contexts) : TickSystem(contexts) {}

 private:
  void OnTick() override;
};

class ZoomSystem final : public ReactiveSystem<InputEntity> {
 public:
  explicit ZoomSystem(Contexts& contexts);

  /// How far two fingers have moved apart, along the line on which they were.
  static float CountDelta(Vec2 point1Start, Vec2 point1End, Vec2 point2Start, Vec2 point2End);
  static float CalculateNewOrtho(float oldOrtho, float moveDelta, float zoomSpeed) {
    return oldOrtho - moveDelta / zoomSpeed;
  }

 private:
  void React(const EntityList<InputEntity>& fingers) override;

  Contexts& _contexts;
};

class CameraInertiaSystem final : public TickSystem {
 public:
  explicit CameraInertiaSystem(Contexts& contexts) : TickSystem(contexts) {}

 private:
  void OnTick() override;
};

class CameraPositionClampingSystem final : public TickSystem {
 public:
  explicit CameraPositionClampingSystem(Contexts& contexts) : TickSystem(contexts) {}

  /// The nearest place over the `CameraArea`. A position outside it also ends the glide.
  Vec3 ClampCameraToArea(Vec3 position);

 private:
  void OnTick() override;
};

}  // namespace ember
