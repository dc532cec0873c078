/*
 * Runs two independent motions on the camera, each behind its own switch, so that easing the zoom
 * and following can share an update.
 */
#include "app/camera/main_camera_script.h"

#include <cmath>

#include "engine/graphics/ortho_camera.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void MainCameraScript::StartZoom() {
  _clampOrtho = true;
  _elapsed = 0;
}

void MainCameraScript::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("camera", camera);
  fields("speed", speed);
}

void MainCameraScript::OnUpdate() {
  if (_clampOrtho) EaseZoom();
  if (_isFollowing && _currentFollowTarget) Follow();
}

void MainCameraScript::EaseZoom() {
  if (std::abs(camera->size - kUsualSize) <= _treshold) return;
  _elapsed += GameTime::Delta() / _duration;
  // The growing share applies to the size already reached, so the easing speeds up: at 0.1 a size
  // of 6 becomes 5.8.
  camera->size = Lerp(camera->size, kUsualSize, _elapsed);
  if (_elapsed > 1) StopZoom();
}

void MainCameraScript::Follow() {
  const Vec3 position = GetNode().Position();
  const Vec3 target(Vec2(_currentFollowTarget->Position()), position.z);
  // With speed 3 and a delta of 0.02 the camera covers 6% of what remains.
  GetNode().SetPosition(Lerp(position, target, GameTime::Delta() * static_cast<float>(speed)));
}

}  // namespace ember
