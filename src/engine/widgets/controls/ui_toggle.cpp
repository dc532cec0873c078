#include "engine/widgets/controls/ui_toggle.h"

#include "engine/scene/scene_fields.h"

namespace ember {

void UiToggleGroup::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("allowsNone", allowsNone);
}

void UiToggle::SetOn(bool on) {
  if (on == isOn) return;
  isOn = on;
  ShowState();
  if (const UiToggleGroup* group = Group(); group && on) {
    for (UiToggle* other : group->GetNode().GetAllInChildren<UiToggle>(Among::All)) {
      if (other != this && other->Group() == group) other->SetOn(false);
    }
  }
  for (ActionCall& call : std::vector(onChange)) {
    if (call.argument.IsNull()) call.argument = on;
    call.Invoke();
  }
  changed.Raise(on);
}

void UiToggle::OnPointerClick(const PointerEvent&) {
  const UiToggleGroup* group = Group();
  const bool mustStayOn = isOn && group && !group->allowsNone;
  if (IsUsable() && !mustStayOn) SetOn(!isOn);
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

UiToggleGroup* UiToggle::Group() const {
  UiToggleGroup* group = GetNode().GetInParents<UiToggleGroup>();
  return group && group->IsEnabled() ? group : nullptr;
}

}  // namespace ember
