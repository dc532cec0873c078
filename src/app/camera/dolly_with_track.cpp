/*
 * Flies the camera in two halves: VirtualCamera moves it in the fixed step, and DollyWithTrack
 * watches in the update how far it has really moved. SetTrack and StartMoveAfterTime must both
 * come before the update that departs. On arrival the zoom passes to MainCameraScript and, if
 * asked for, the camera starts to follow a character.
 */
#include "app/camera/dolly_with_track.h"

#include <algorithm>
#include <cmath>

#include "app/camera/main_camera_script.h"
#include "ecs/contexts.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

constexpr float kShareLeftAfterDamping = 0.01f;
constexpr float kArrivalDistance = 0.005f;

}  // namespace

void VirtualCamera::SetTrack(OrthoCamera& camera, Vec2 destination, float size) {
  _camera = camera;
  _place = Vec2(camera.GetNode().Position());
  _destination = destination;
  _size = size;
  if (size == camera.size) camera.destinationAhead = destination;
}

void VirtualCamera::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("damping", damping);
}

void VirtualCamera::OnFixedStep() {
  if (!_isUnderWay || !_camera) return;
  // The share depends on the time passed, so the pace is the same for any step length. With a
  // damping of 1 and a delta of 0.02 it is about 0.088.
  const float share = 1 - std::pow(kShareLeftAfterDamping, GameTime::Delta() / damping);
  // The track is kept apart from the camera's real position, so clamping at the bounds does not
  // hold it back.
  _place = Lerp(_place, _destination, share);
  _isUnderWay = glm::distance(_place, _destination) > kArrivalDistance;

  Node& node = _camera->GetNode();
  node.SetPosition(Vec3(_place, node.Position().z));
  if (_holdsLens) _camera->size = Lerp(_camera->size, _size, share);
}

void DollyWithTrack::StartMoveAfterTime(Contexts& contexts, Ref<CharactersEntity> character, float t, bool willFollow) {
  _contexts = &contexts;
  _targetCharacter = character;
  _timer = t;
  _swapCamera = willFollow;
  _cameraScript = contexts.input.camera().value->GetNode().Require<MainCameraScript>();
}

void DollyWithTrack::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("virtualCamera", virtualCamera);
}

void DollyWithTrack::OnUpdate() {
  // Arrival is checked before departure, or the update that departs would take the still camera
  // for one that has arrived. A zero delta is left out for the same reason: nothing moves while
  // time stands.
  if (_isMoving && virtualCamera && GameTime::Delta() > 0) WatchForArrival();
  if (_timer > 0) Depart();
}

void DollyWithTrack::Depart() {
  _isMoving = true;
  _timer = 0;
  _prevPosition = _cameraScript->GetNode().Position();
  virtualCamera->SetEnabled(true);
  virtualCamera->Depart();
}

void DollyWithTrack::WatchForArrival() {
  const Vec3 position = _cameraScript->GetNode().Position();
  // The exchange stores the new position while it returns the old one. A step of 0.03 by 0.04
  // counts as arrival, as its greater part is below 0.05.
  const Vec3 step = glm::abs(position - std::exchange(_prevPosition, position));
  _isMoving = std::max({step.x, step.y, step.z}) > _treshold;
  if (_isMoving) return;

  // The lens goes first, since the virtual camera may still be under way and would pull against
  // the easing.
  virtualCamera->ReleaseLens();
  _cameraScript->StartZoom();
  // Stays last, because it ends in the destruction of this dolly.
  if (_swapCamera && _targetCharacter) _contexts->ApplyFollowCameraOnCharacter(*_targetCharacter, -1);
}

}  // namespace ember
