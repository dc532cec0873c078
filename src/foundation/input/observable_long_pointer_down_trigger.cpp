/*
 * Sets a deadline when the pointer comes down and compares it with real time in each update.
 * Release clears it, so a shorter press gives no tick.
 */
#include "foundation/input/observable_long_pointer_down_trigger.h"

#include <glm/geometric.hpp>

#include "engine/data/field_types.h"
#include "engine/input/player_input.h"

namespace ember {

void ObservableLongPointerDownTrigger::OnPointerDown(const PointerEvent& event) {
  // With an interval of 1, a press at 20.0 is due at 21.0.
  _raiseTime = GameTime::RealNow() + IntervalSecond;
  _onDownPosition = event.position;
}

void ObservableLongPointerDownTrigger::OnPointerUp(const PointerEvent& /*event*/) {
  _raiseTime.reset();
  _onDownPosition = {0, 0};
}

void ObservableLongPointerDownTrigger::OnUpdate() {
  if (!_raiseTime || !HasElapsed(GameTime::RealNow(), *_raiseTime)) return;
  // Cleared before the distance test, so a press that has strayed by then gets no second chance.
  _raiseTime.reset();
  const std::span<const Finger> fingers = Inputs().Fingers();
  const Vec2 position = fingers.empty() ? Vec2(0) : fingers.front().position;
  if (glm::distance(position, _onDownPosition) < deltaThreshold) onLongPointerDown.Next();
}

void ObservableLongPointerDownTrigger::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("IntervalSecond", IntervalSecond);
  fields("deltaThreshold", deltaThreshold);
}

}  // namespace ember
