/*
 * Keeps an on/off state, shows it by activating one of two nodes, and reports a change first to
 * the configured calls and then to `changed`.
 */
#include "engine/widgets/controls/ui_toggle.h"

#include "engine/scene/scene_fields.h"

namespace ember {

void UiToggle::SetOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  ShowState();
  // Runs over a copy, so a call may edit `onChange` meanwhile, and the state filled in as argument
  // does not stick to the stored call.
  for (ActionCall& call : std::vector(onChange)) {
    if (call.argument.IsNull()) call.argument = on;
    call.Invoke();
  }
  changed.Raise(on);
}

void UiToggle::OnPointerClick(const PointerEvent&) {
  if (IsUsable()) SetOn(!isOn);
}

void UiToggle::Describe(Fields& fields) {
  UiControl::Describe(fields);
  fields("isOn", isOn);
  fields("onLook", onLook);
  fields("offLook", offLook);
  fields("onChange", onChange);
}

void UiToggle::ShowState() {
  if (onLook) onLook->SetActive(isOn);
  if (offLook) offLook->SetActive(!isOn);
}

}  // namespace ember
