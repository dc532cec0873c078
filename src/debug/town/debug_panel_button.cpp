/*
 * Flips a toggle between two pictures; which picture's node is active is the whole state, and
 * `IsShow` reads it back from there.
 */
#include "debug/town/debug_panel_button.h"

#include "engine/scene/scene_fields.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"

namespace ember {

void DebugPanelButton::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("NormalState", NormalState);
  fields("PressedState", PressedState);
  fields("TextState", TextState);
  fields.Action("Press", this, &DebugPanelButton::Press);
}

void DebugPanelButton::Press() {
  Node& normal = NormalState->GetNode();
  Node& pressed = PressedState->GetNode();
  // Each node is inverted on its own, so the scene must start the two in opposite states.
  normal.SetActive(!normal.IsActiveSelf());
  pressed.SetActive(!pressed.IsActiveSelf());
  if (TextState) TextState->text = normal.IsActiveSelf() ? "Turn On" : "Turn Off";
}

bool DebugPanelButton::IsShow() const { return PressedState && PressedState->GetNode().IsActiveSelf(); }

}  // namespace ember
