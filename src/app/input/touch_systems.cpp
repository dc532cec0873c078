/*
 * Turns the platform's fingers into entities and the drag of a single finger into a pan.
 * ProcessTick raises the counter that wakes the tick systems, InputSystem records the fingers, and
 * their new positions wake ScrollSystem. The pan's start position on the camera's entity and the
 * zoom mode in the contexts are shared with the camera's own systems.
 */
#include "app/input/touch_systems.h"

#include <algorithm>

#include "ecs/contexts.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/input/player_input.h"
#include "engine/scene/game_time.h"
#include "engine/scene/node.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/hit_test.h"
#include "foundation/input/input_parameters.h"

namespace ember {
namespace {

// A touch that hits nothing counts as the town's.
bool IsInterface(const Ref<Node>& target) { return target && (target->layer == "UI" || Canvas::RootOf(*target)); }

}  // namespace

void ProcessTick::Initialize() { _contexts.input.ReplaceTick(0); }

void ProcessTick::Execute() {
  InputContext& input = _contexts.input;
  if (input.isPause()) return;
  if (_isReacting) {
    // Replacing the component wakes the tick systems, while the increment in place below wakes
    // none.
    input.ReplaceTick(input.tick().value + 1);
  } else {
    ++input.tick().value;
  }
}

TickSystem::TickSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input, InputMatcher::Tick()), _contexts(contexts) {}

InputSystem::InputSystem(Contexts& contexts)
    : TickSystem(contexts), _touchUp(contexts.input.Group(InputMatcher::TouchUp())) {}

InputEntity& InputSystem::GetEntity(int fingerId) {
  // A reference into the map, so that the assignment below also fills the cache.
  Ref<InputEntity>& cached = _touchesCache[fingerId];
  if (!cached) cached = _contexts.input.CreateEntity();
  return *cached;
}

void InputSystem::Cleanup() {
  // Done in the clean-up, so that the other systems of the pass can still read the finger's last
  // position.
  for (InputEntity& finger : _touchUp.Entities()) finger.Destroy();
}

void InputSystem::OnTick() {
  if (_contexts.input.IsInputFobbiden()) return EndPan();

  const std::span<const Finger> fingers = Inputs().Fingers();
  for (const Finger& finger : fingers) Record(finger);
  // A mouse button is let go in a frame without movement, which would leave the glide no speed if it were measured.
  if (std::ranges::all_of(fingers, &Finger::IsLifting)) EndPan();
  // The next finger may land in the very tick after the pinch's last has lifted.
  const auto isNew = [](const Finger& finger) { return finger.phase == FingerPhase::Began; };
  // Also true without any fingers. A finger left over from a pinch has not just landed, so the
  // mode stays on and that finger does not drag the town.
  if (std::ranges::all_of(fingers, isNew)) _contexts.CameraZoomMode = false;
}

void InputSystem::Record(const Finger& finger) {
  InputEntity& entity = GetEntity(finger.id);
  entity.SetTouchDown(finger.phase == FingerPhase::Began);
  entity.SetTouchUp(finger.phase == FingerPhase::Ended);
  // A finger first met in the middle of its touch has no start yet and gets one here.
  if (entity.isTouchDown() || !entity.hasStartTouchPosition()) {
    entity.ReplaceTime(static_cast<float>(GameTime::Now()));
    entity.ReplaceStartTouchPosition(Vec3(finger.position, 0));
    // Looked up only at the start, so a drag that began on the town stays the town's when it
    // crosses a button.
    entity.ReplaceTouchTarget(PointerTargetAt(finger.position));
  }
  entity.ReplaceTouchPosition(finger.position);
  entity.ReplaceTouch(finger);
  // Forgotten at once, so that a new touch with the same id gets its own entity; the old one lives
  // on until Cleanup.
  if (entity.isTouchUp()) _touchesCache.erase(finger.id);
}

void InputSystem::EndPan() {
  InputEntity& camera = *_contexts.input.cameraEntity();
  if (camera.hasStartTouchPosition()) camera.RemoveStartTouchPosition();
}

ScrollSystem::ScrollSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input, InputMatcher::AllOf(InputMatcher::TouchPosition(), InputMatcher::Time())),
      _contexts(contexts) {}

void ScrollSystem::React(const EntityList<InputEntity>& fingers) {
  if (fingers.Count() != 1 || _contexts.CameraZoomMode) return;
  const InputEntity& finger = fingers[0];
  if (IsInterface(finger.touchTarget().value)) return;

  InputEntity& cameraEntity = *_contexts.input.cameraEntity();
  const OrthoCamera& camera = *cameraEntity.camera().value;
  // Both points are converted with the camera as it is now, so its own movement cancels out. A
  // drag of 2 to the right with a camera that started at x 10 puts it at 8.
  const Vec2 delta = camera.ScreenToWorld(finger.touchPosition().value) -
                     camera.ScreenToWorld(Vec2(finger.startTouchPosition().value));
  // Only a finger that has just landed on the town begins a pan. Once InputSystem has removed the
  // start, the camera stays put.
  if (finger.isTouchDown()) cameraEntity.ReplaceStartTouchPosition(camera.GetNode().Position());
  cameraEntity.ReplaceTouchDelta(Normalized(delta) * _contexts.input.inputParameters().value->ScrollSpeed);
  if (cameraEntity.hasStartTouchPosition())
    camera.GetNode().SetPosition(cameraEntity.startTouchPosition().value - Vec3(delta, 0));
}

}  // namespace ember
