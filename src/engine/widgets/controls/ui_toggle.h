/// A switch that a click turns over.
#pragma once

#include <vector>

#include "engine/scene/action_call.h"
#include "engine/widgets/controls/ui_control.h"

namespace ember {

class UiToggle final : public UiControl {
 public:
  /// Writing it directly changes the look and tells nobody.
  bool isOn = false;
  /// Active while it is on, and while it is off.
  Ref<Node> onLook;
  Ref<Node> offLook;
  /// A call without an argument of its own gets the new state.
  std::vector<ActionCall> onChange;
  Event<bool> changed;

  /// Tells the listeners if the state changes.
  void SetOn(bool on);

  void OnPointerClick(const PointerEvent& event) override;
  void Describe(Fields& fields) override;

 private:
  void OnEnable() override { ShowState(); }
  void OnLateUpdate() override { ShowState(); }
  void ShowState();
};

}  // namespace ember
