/// What a behaviour implements to be pressed, dragged or pinched.
///
/// A gesture starts at the node under the finger and climbs to the nearest node that has a running handler of its
/// kind; all such handlers of that node hear it. Handlers run in the input phase, also while game time stands still.
#pragma once

#include "engine/core/math.h"

namespace ember {

/// Positions are in the display's pixels.
struct PointerEvent {
  int finger = 0;
  Vec2 position{0, 0};
  Vec2 delta{0, 0};
  Vec2 pressPosition{0, 0};
  /// The finger has been too far from `pressPosition` for a steady press.
  bool hasStrayed = false;
  /// The press ends although the finger was not lifted: a drag or a second finger took over, or the system did.
  bool isCancelled = false;
};

class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  /// Ends every press, wherever the finger is by then.
  virtual void OnPointerUp(const PointerEvent&) {}
  /// Follows `OnPointerUp` when the finger was lifted over the node that it pressed.
  virtual void OnPointerClick(const PointerEvent&) {}

 protected:
  ~PressHandler() = default;
};

/// A drag begins when the finger strays, and cancels the press of any other node.
class DragHandler {
 public:
  /// False passes the drag on to the nodes above.
  virtual bool WantsDrag() const { return true; }
  /// A finger came down that may turn into a drag of this node, whichever node it presses.
  virtual void OnDragPossible(const PointerEvent&) {}
  virtual void OnDragBegin(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnDragEnd(const PointerEvent&) {}

 protected:
  ~DragHandler() = default;
};

/// For the node between two fingers, or under a mouse whose wheel is turned.
class PinchHandler {
 public:
  /// `spread` is the number of pixels by which the fingers moved apart in this tick.
  virtual void OnPinch(float spread) = 0;

 protected:
  ~PinchHandler() = default;
};

}  // namespace ember
