/*
 * Makes a click's calls, then raises its event.
 */
#include "engine/widgets/controls/ui_button.h"

#include "engine/scene/scene_fields.h"

namespace ember {

void UiButton::Click() {
  // Loops over a copy, so that a call may change `onClick`.
  for (const ActionCall& call : std::vector(onClick)) call.Invoke();
  clicked.Raise();
}

void UiButton::Submit() {
  if (IsUsable()) Click();
}

void UiButton::Describe(Fields& fields) {
  UiControl::Describe(fields);
  fields("onClick", onClick);
}

}  // namespace ember
