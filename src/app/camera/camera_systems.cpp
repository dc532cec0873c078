/*
 * Turns pinches into zoom, lets the camera glide on after a pan and keeps it over the town. The
 * systems share the camera's entity: the speed measured during a pan stays there, the glide uses
 * it up once the pan's start position is gone, and the clamping sets it to zero at the edge. The
 * bounds are joined once, in Initialize, and the clamping needs that area before its first tick.
 */
#include "app/camera/camera_systems.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "engine/core/run_local.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/game_time.h"
#include "engine/scene/node.h"
#include "engine/widgets/pointer_router.h"
#include "foundation/input/input_parameters.h"

namespace ember {
namespace {

constexpr float kLeftmostX = -45;

Node& CameraNode(const Contexts& contexts) { return contexts.input.camera().value->GetNode(); }

const InputParameters& Tuning(const Contexts& contexts) { return *contexts.input.inputParameters().value; }

// Along one axis, boxes with centers 0 and 10 and extents 2 reach from -2 to 12, which gives
// center 5 and extents 7.
Box Enclosing(const Box& a, const Box& b) {
  const Vec3 low = glm::min(a.center - a.extents, b.center - b.extents);
  const Vec3 high = glm::max(a.center + a.extents, b.center + b.extents);
  return {(low + high) / 2.0f, (high - low) / 2.0f};
}

}  // namespace

void CameraBoundsSystem::Initialize() {
  Box area;
  for (const InputEntity& entity : _contexts.input.Group(InputMatcher::CameraBounds()).Entities()) {
    const Box& bounds = entity.cameraBounds().CameraBounds;
    // Zero extents mean that nothing has been joined yet. The first box is taken as it is, or the
    // origin would be drawn into the area.
    area = area.extents == Vec3(0) ? bounds : Enclosing(area, bounds);
  }
  _contexts.input.ReplaceCameraArea(area);
}

void CameraSpeedSystem::OnTick() {
  InputEntity& camera = *_contexts.input.cameraEntity();
  const Vec3 position = CameraNode(_contexts).Position();
  // The first tick has no earlier position to measure from, and a zero delta would divide by zero.
  if (camera.hasLastPosition() && camera.hasStartTouchPosition() && GameTime::Delta() > 0) {
    camera.ReplaceMovementSpeed(Vec2(position - camera.lastPosition().value) / GameTime::Delta());
  }
  // Stored outside a pan too, so that a pan's first measurement spans one tick and not the time
  // since the last pan.
  camera.ReplaceLastPosition(position);
}

ZoomSystem::ZoomSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input, InputMatcher::Touch()), _contexts(contexts) {}

// Fingers at x 0 and 100 that move to -10 and 120 give 130 - 100 = 30; a pinch inwards gives a
// negative number. Fingers that start on the same point have no line between them, so the x axis
// stands in.
float ZoomSystem::CountDelta(Vec2 point1Start, Vec2 point1End, Vec2 point2Start, Vec2 point2End) {
  const Vec2 before = point2Start - point1Start;
  const float distance = glm::length(before);
  const Vec2 direction = distance > 0 ? before / distance : Vec2(1, 0);
  return glm::dot(point2End - point1End, direction) - distance;
}

void ZoomSystem::React(const EntityList<InputEntity>& fingers) {
  if (fingers.Count() != 2 || Service<PointerRouter>().IsPinchOnInterface()) return;
  const InputParameters& tuning = Tuning(_contexts);
  const Finger& first = fingers[0].touch().value;
  const Finger& second = fingers[1].touch().value;
  // Squared lengths are compared, so a threshold of 4 asks for a movement of 2 by at least one
  // finger.
  if (std::max(glm::dot(first.delta, first.delta), glm::dot(second.delta, second.delta)) < tuning.zoomThreshold) return;

  const float spread =
      CountDelta(first.position - first.delta, first.position, second.position - second.delta, second.position);
  OrthoCamera& camera = *_contexts.input.camera().value;
  // Spreading the fingers shrinks the size: 5 with a spread of 30 and a zoom speed of 100 becomes
  // 4.7. A larger zoom speed therefore zooms more slowly.
  camera.size =
      std::clamp(CalculateNewOrtho(camera.size, spread, tuning.orthoZoomSpeed), tuning.minOrtho, tuning.maxOrtho);

  // A pan measures from the start position, so it moves along with the pinch. The zoom mode keeps
  // ScrollSystem still until InputSystem clears it.
  for (InputEntity& finger : fingers) finger.startTouchPosition().value = Vec3(finger.touchPosition().value, 0);
  _contexts.CameraZoomMode = true;
}

void CameraInertiaSystem::OnTick() {
  InputEntity& camera = *_contexts.input.cameraEntity();
  if (!camera.hasMovementSpeed() || camera.hasStartTouchPosition()) return;
  // At a rate of 5 and a delta of 0.02 a tenth of the speed is lost in the tick, so 10 becomes 9.
  const Vec2 speed =
      Lerp(camera.movementSpeed().value, Vec2(0), Tuning(_contexts).cameraInertiaRate * GameTime::Delta());
  Node& node = CameraNode(_contexts);
  node.SetPosition(node.Position() + Vec3(speed * GameTime::Delta(), 0));
  camera.ReplaceMovementSpeed(speed);
}

// The area is a box on the ground, so the position is projected there, clamped and projected back,
// with its z kept.
Vec3 CameraPositionClampingSystem::ClampCameraToArea(Vec3 position) {
  const IsoProjection projection = IsoWorld::ProjectionAt(CameraNode(_contexts));
  const Box& area = _contexts.input.cameraArea().bounds;
  const Vec2 ground = projection.ToGround(Vec2(position));
  const Vec2 nearest = glm::clamp(ground, Vec2(area.center - area.extents), Vec2(area.center + area.extents));
  // A position inside the area skips the way back through the projection and stays exactly as it
  // was.
  if (nearest != ground) {
    _contexts.input.cameraEntity()->ReplaceMovementSpeed({0, 0});
    position = Vec3(projection.ToWorld(Vec3(nearest, 0)), position.z);
  }
  position.x = std::max(position.x, kLeftmostX);
  return position;
}

void CameraPositionClampingSystem::OnTick() {
  Node& node = CameraNode(_contexts);
  node.SetPosition(ClampCameraToArea(node.Position()));
}

}  // namespace ember
