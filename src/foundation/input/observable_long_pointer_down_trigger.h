/// Turns a long, steady press on its node into a stream: one tick for each such press, and the end when the node goes.
/// It counts real time, so it works while the game stands still.
#pragma once

#include <optional>

#include "engine/input/pointer.h"
#include "engine/scene/behaviour.h"
#include "engine/streams/subject.h"

namespace ember {

class ObservableLongPointerDownTrigger final : public Behaviour, public PressHandler {
 public:
  float IntervalSecond = 1;
  /// The finger must be less than this many pixels from where it came down.
  float deltaThreshold = 10;

  Stream OnLongPointerDownAsObservable() const { return onLongPointerDown.AsStream(); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;
  void OnDestroy() override { RaiseOnCompletedOnDestroy(); }
  void RaiseOnCompletedOnDestroy() const { onLongPointerDown.Complete(); }

  Subject onLongPointerDown;
  std::optional<double> _raiseTime;
  Vec2 _onDownPosition{0, 0};
};

}  // namespace ember
