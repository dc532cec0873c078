/// Clicks when a finger that came down on it is lifted over it.
#pragma once

#include <vector>

#include "engine/scene/action_call.h"
#include "engine/widgets/controls/ui_control.h"

namespace ember {

class UiButton : public UiControl {
 public:
  /// Made before `clicked` is raised.
  std::vector<ActionCall> onClick;
  Event<> clicked;

  /// Does all that a click does, usable or not.
  void Click();
  /// As a tap: clicks only when the button is usable.
  void Submit();

  void OnPointerClick(const PointerEvent&) override { Submit(); }
  void Describe(Fields& fields) override;
};

}  // namespace ember
