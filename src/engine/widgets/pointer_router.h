/// Turns the tick's fingers into the calls of pointer.h. Reached as `Service<PointerRouter>()`.
///
/// Only a finger that comes down alone presses or drags. A second one calls that off and makes a pinch.
#pragma once

#include <optional>
#include <span>

#include "engine/core/ref.h"
#include "engine/input/finger.h"
#include "engine/input/pointer.h"

namespace ember {

class Node;

class PointerRouter final {
 public:
  void Route(std::span<const Finger> fingers);

  /// Whether the latest pinch began over a canvas: between its fingers, or under the mouse whose wheel makes it.
  bool IsPinchOnInterface() const { return _isPinchOnInterface; }

 private:
  struct Gesture {
    PointerEvent event;
    Ref<Node> hit;
    Ref<Node> pressed;
    Ref<Node> dragged;
  };

  void Begin(const Finger& finger);
  void Move(Gesture& gesture, const Finger& finger);
  void BeginDrag(Gesture& gesture);
  void End(bool isCancelled);
  void Pinch(const Finger& first, const Finger& second);

  std::optional<Gesture> _gesture;
  Ref<Node> _pinched;
  bool _isPinchOnInterface = false;
};

}  // namespace ember
