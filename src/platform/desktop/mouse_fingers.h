/// Turns the mouse into a finger and its wheel into a pinch, and deals them out tick by tick together with the keys.
///
/// However fast the mouse is, a press and a release each get a tick of their own, as they would on a touch screen.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/input_source.h"

namespace ember {

class MouseFingers final : public InputSource {
 public:
  void Press(Vec2 position);
  void Move(Vec2 position);
  void Release(Vec2 position);
  /// Ends a press without a tap.
  void Cancel();
  /// Away from the user spreads the fingers. Ignored while the button is down.
  void Scroll(float notches);
  void Add(InputEvent event) { _queue.push_back(std::move(event)); }

  std::vector<InputEvent> TakeEvents() override;
  std::optional<Vec2> HoverPosition() const override { return _hoverPosition; }

 private:
  std::vector<InputEvent> StepPinch();
  static std::vector<InputEvent> PinchFingers(FingerEvent::Kind kind, float span);

  std::deque<InputEvent> _queue;
  std::optional<Vec2> _hoverPosition;
  /// Where the mouse is while its button is down.
  std::optional<Vec2> _pressedAt;
  /// The distance between the fingers while they are down, and how much it has yet to grow.
  std::optional<float> _pinchSpan;
  float _growthToCome = 0;
};

}  // namespace ember
