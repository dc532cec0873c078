/// The hidden way to the puzzle's developer panel: a finger (the mouse's button) held down on this node, without
/// straying, for `holdSeconds` brings up the panel's unlock button. Ordinary play only ever taps, so it never gets
/// there by chance.
#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/behaviour.h"

namespace ember {

class DebugPanelGesture final : public Behaviour, public PressHandler {
 public:
  static constexpr float kDefaultHoldSeconds = 3;

  float holdSeconds = kDefaultHoldSeconds;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void Describe(Fields& fields) override;

 private:
  void OnUpdate() override;

  bool _isHeld = false;
  double _heldSince = 0;
};

}  // namespace ember
