/*
 * Finds the finger already in the scene or emits one from its template, gives it this step's
 * options and starts it on the listed cells. Logic waits for an old finger to hide but not for the
 * new show, so the dialogue goes on while the finger is on screen.
 */
#include "puzzle/ui/tutorial/actions/action_helper.h"

#include "engine/scene/node.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/ui/tutorial/actions/script_values.h"
#include "puzzle/ui/tutorial/dialogue.h"

namespace ember {

void ActionHelper::Serialize(pugi::xml_node& element) const {
  if (!slots.empty()) script_values::Write(element, "slots", slots);
  script_values::Write(element, "looping", static_cast<int>(looping));
  script_values::Write(element, "autohide", autohide);
  script_values::Write(element, "delay", delay);
}

void ActionHelper::Deserialize(const pugi::xml_node& element) {
  script_values::Read(element, "slots", slots);
  int mode = static_cast<int>(looping);
  script_values::Read(element, "looping", mode);
  looping = static_cast<DialogueHelper::LoopingMode>(mode);
  script_values::Read(element, "autohide", autohide);
  script_values::Read(element, "delay", delay);
}

Routine ActionHelper::Logic() {
  const Ref<Dialogue> owner = root;
  if (!owner || !owner->RuntimeContentManager()) co_return;
  Ref<DialogueHelper> finger = owner->RuntimeContentManager()->Find<DialogueHelper>();
  if (slots.empty()) {
    // Not awaited, since nothing in this step depends on the finger being gone.
    if (finger) finger->StartRoutine(finger->Hide());
    co_return;
  }
  if (finger) {
    // Awaited, so that the hiding does not overlap with the new show on the same finger.
    co_await finger->StartRoutine(finger->Hide());
  } else {
    finger = owner->Content().Emit<DialogueHelper>(kFingerTemplate);
    if (!finger) co_return;
    if (Node* folder = owner->FieldAssistant().SceneFolder.Get()) finger->GetNode().SetParent(folder);
  }
  // Tested again because the finger may have gone during the wait.
  if (!finger) co_return;
  finger->loopingMode = looping;
  finger->autohide = autohide;
  finger->delay = delay;
  finger->StartRoutine(finger->Show(slots));
}

}  // namespace ember
