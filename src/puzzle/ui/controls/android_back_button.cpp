/*
 * Looks for a button on its own node at creation if none is set, then polls the back key on each
 * update and submits that button.
 */
#include "puzzle/ui/controls/android_back_button.h"

#include "engine/input/player_input.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/controls/ui_button.h"

namespace ember {

void AndroidBackButton::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("button", button);
}

void AndroidBackButton::OnCreate() {
  if (!button) button = GetNode().Get<UiButton>();
}

void AndroidBackButton::OnUpdate() {
  if (button && Inputs().WasPressed(InputKey::Back)) button->Submit();
}

}  // namespace ember
