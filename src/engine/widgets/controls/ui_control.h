/// The base of what the player operates. A control is reached through any graphic at or below its node that catches
/// fingers. Its squash is only painted, so the node's scale stays free for tweens and the edge stays under the finger.
#pragma once

#include "engine/input/pointer.h"
#include "engine/widgets/widget.h"

namespace ember {

class UiControl : public Widget, public PressHandler {
 public:
  bool interactable = true;
  /// Whether all at and below its node is grey while `interactable` is off.
  bool greysOut = true;
  /// The share of its size by which it gives way under a finger.
  float squash = 0.08f;

  /// Running, interactable, and in no group that is not.
  bool IsUsable() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void Restyle(UiLook& look) const override;
  void Describe(Fields& fields) override;

 protected:
  /// An override must call it.
  void OnDisable() override;

 private:
  void OnAnimate() override;

  bool _isPressed = false;
  /// 0 at rest and 1 when pressed; it swings beyond both.
  float _depth = 0;
  float _depthSpeed = 0;
};

}  // namespace ember
