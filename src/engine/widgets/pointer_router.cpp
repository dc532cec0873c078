/*
 * Follows a lone finger from touch to release and two fingers as a pinch, calling the handlers on
 * the nearest fitting node at or above the one that was hit. `_gesture` exists only between
 * `Begin` and `End`, so movement without a recorded start is ignored. Straying far enough looks
 * for a drag, and a drag still held at the release rules out a click.
 */
#include "engine/widgets/pointer_router.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/error.h"
#include "engine/engine.h"
#include "engine/scene/behaviour.h"
#include "engine/widgets/hit_test.h"
#include "platform/display.h"
#include "platform/input_source.h"
#include "platform/platform.h"

namespace ember {
namespace {

/// How far a finger may wander in a steady press, as a share of the screen's height.
constexpr float kStrayShare = 0.014f;

// Climbs from the node itself to the root and stops at the first running handler, or gives null. A
// `DragHandler` that does not want the drag now is passed over, so one further up can take it.
template <class Handler>
Node* NearestHandler(Node* node) {
  for (; node; node = node->Parent()) {
    for (const std::unique_ptr<Behaviour>& behaviour : node->Behaviours()) {
      const auto* handler = dynamic_cast<const Handler*>(behaviour.get());
      if (!handler || !behaviour->IsRunning()) continue;
      if constexpr (std::same_as<Handler, DragHandler>) {
        if (!handler->WantsDrag()) continue;
      }
      return node;
    }
  }
  return nullptr;
}

template <class Handler, class Parameter>
void Send(const Ref<Node>& node, void (Handler::*method)(Parameter), std::type_identity_t<Parameter> argument) {
  if (!node) return;
  for (Behaviour* behaviour : node->GetAll<Behaviour>()) {
    auto* handler = dynamic_cast<Handler*>(behaviour);
    if (handler && behaviour->IsRunning()) Guard(TypeName(typeid(*behaviour)), [&] { (handler->*method)(argument); });
  }
}

}  // namespace

void PointerRouter::Route(std::span<const Finger> fingers) {
  if (fingers.size() > 1) {
    // The finger that stays down after a pinch does nothing, since only a new `Began` makes a
    // gesture.
    if (_gesture) End(/*isCancelled=*/true);
    return Pinch(fingers[0], fingers[1]);
  }
  if (fingers.empty()) return;

  const Finger& finger = fingers[0];
  if (finger.phase == FingerPhase::Began) return Begin(finger);
  if (!_gesture) return;
  Move(*_gesture, finger);
  if (finger.IsLifting()) End(finger.phase == FingerPhase::Cancelled);
}

void PointerRouter::Begin(const Finger& finger) {
  Node* hit = PointerTargetAt(finger.position);
  _gesture = {.event = {.finger = finger.id, .position = finger.position, .pressPosition = finger.position},
              .hit = hit,
              .pressed = NearestHandler<PressHandler>(hit)};
  Send(_gesture->pressed, &PressHandler::OnPointerDown, _gesture->event);
  Send(NearestHandler<DragHandler>(hit), &DragHandler::OnDragPossible, _gesture->event);
}

void PointerRouter::Move(Gesture& gesture, const Finger& finger) {
  PointerEvent& event = gesture.event;
  event.position = finger.position;
  event.delta = finger.delta;
  if (finger.delta == Vec2(0)) return;

  const float strayDistance = kStrayShare * static_cast<float>(CurrentPlatform().GetDisplay().Size().y);
  // On a display 1000 high the press may wander 14 before this. The distance is taken from where
  // the press began, so slow creeping adds up.
  if (!event.hasStrayed && glm::distance(event.position, event.pressPosition) > strayDistance) BeginDrag(gesture);
  Send(gesture.dragged, &DragHandler::OnDrag, event);
}

void PointerRouter::BeginDrag(Gesture& gesture) {
  // Set even when no drag handler is found, so the search is made once per gesture.
  gesture.event.hasStrayed = true;
  gesture.dragged = NearestHandler<DragHandler>(gesture.hit.Get());
  // A press on another node is cancelled and cleared, so `End` sends it no second release. A node
  // that handles both keeps its press.
  if (gesture.dragged && gesture.dragged != gesture.pressed) {
    PointerEvent cancellation = gesture.event;
    cancellation.isCancelled = true;
    Send(std::exchange(gesture.pressed, nullptr), &PressHandler::OnPointerUp, cancellation);
  }
  Send(gesture.dragged, &DragHandler::OnDragBegin, gesture.event);
}

void PointerRouter::End(bool isCancelled) {
  if (!_gesture) return;
  Gesture gesture = std::move(*_gesture);
  // Emptied before the handlers run, so they find no gesture in progress.
  _gesture.reset();
  gesture.event.isCancelled = isCancelled;
  // The release must lead to the same press handler as the touch did, so sliding off a button
  // cancels the click but not the `OnPointerUp`.
  const bool isClick = !isCancelled && gesture.pressed && !gesture.dragged &&
                       gesture.pressed == NearestHandler<PressHandler>(PointerTargetAt(gesture.event.position));
  Send(gesture.pressed, &PressHandler::OnPointerUp, gesture.event);
  if (isClick) Send(gesture.pressed, &PressHandler::OnPointerClick, gesture.event);
  Send(gesture.dragged, &DragHandler::OnDragEnd, gesture.event);
}

void PointerRouter::Pinch(const Finger& first, const Finger& second) {
  if (second.phase == FingerPhase::Began) {
    // The target is chosen when the second finger lands and kept for the rest of the pinch.
    const Vec2 focus = CurrentPlatform().GetInput().HoverPosition().value_or((first.position + second.position) / 2.0f);
    _pinched = NearestHandler<PinchHandler>(PointerTargetAt(focus));
    _isPinchOnInterface = IsOverInterface(focus);
  }
  // Fingers now 100 apart that were 90 apart before their deltas send 10; closing in sends a
  // negative number.
  const float spread = glm::distance(first.position, second.position) -
                       glm::distance(first.position - first.delta, second.position - second.delta);
  if (spread != 0) Send(_pinched, &PinchHandler::OnPinch, spread);
}

}  // namespace ember
