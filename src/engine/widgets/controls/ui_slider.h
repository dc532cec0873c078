/// Shows a value along a bar, from left to right. With a handle the player can move it; without, it is a progress bar.
#pragma once

#include "engine/widgets/controls/ui_control.h"

namespace ember {

class UiSlider final : public UiControl, public DragHandler {
 public:
  UiSlider();

  /// Writing it directly moves the bar and tells nobody.
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  /// Stretched over its share of its parent or, if its image has a fill, filled that far.
  Ref<Node> fill;
  /// Anchored at the value's share of its parent.
  Ref<Node> handle;
  Event<float> changed;

  /// Keeps the value in its range, and tells the listeners if it changes.
  void SetValue(float newValue);
  /// From 0 to 1.
  float Share() const { return InverseLerp(minValue, maxValue, value); }

  void OnPointerDown(const PointerEvent& event) override { Follow(event); }
  bool WantsDrag() const override { return handle && IsUsable(); }
  void OnDrag(const PointerEvent& event) override { Follow(event); }
  void Describe(Fields& fields) override;

 private:
  void OnEnable() override { ShowValue(); }
  void OnLateUpdate() override;
  void ShowValue();
  void Follow(const PointerEvent& event);

  float _shownShare = 0;
};

}  // namespace ember
