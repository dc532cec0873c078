/*
 * Moves one shared light from step to step: OnDialogueStart creates it if there is none, and Logic
 * hides it and shows it on the step's own cells. The light's events dim and restore the riddles
 * around it.
 */
#include "puzzle/ui/tutorial/actions/action_highlight_slots.h"

#include "engine/scene/node.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/ui/tutorial/actions/script_values.h"
#include "puzzle/ui/tutorial/dialogue.h"
#include "puzzle/ui/tutorial/slot_highlight.h"

namespace ember {

void ActionHighlightSlots::Serialize(pugi::xml_node& element) const {
  if (!slots.empty()) script_values::Write(element, "slots", slots);
  script_values::Write(element, "autohide", autohide);
}

void ActionHighlightSlots::Deserialize(const pugi::xml_node& element) {
  script_values::Read(element, "slots", slots);
  script_values::Read(element, "autohide", autohide);
}

void ActionHighlightSlots::OnDialogueStart() {
  if (highlight->Get()) return;
  const Dialogue* owner = root.Get();
  if (!owner || !owner->RunTimeData) return;
  auto* light = owner->Content().Emit<SlotHighlight>(kHighlightTemplate);
  if (!light) return;
  // Both events go to the step that made the light, whichever step shows it later.
  light->OnShow.Add(&_listening, [this] { FadeRiddles(); });
  light->OnHide.Add(&_listening, [this] { UnfadeRiddles(); });
  if (Node* folder = owner->FieldAssistant().SceneFolder.Get()) light->GetNode().SetParent(folder, Keep::LocalPlace);
  Utils::Reset(light->GetNode());
  *highlight = *light;
}

Routine ActionHighlightSlots::Logic() {
  Ref<SlotHighlight> light = *highlight;
  if (!light) co_return;
  // The hiding is awaited, so the new cells light up only after the old ones have gone out.
  if (light->IsShown()) co_await light->StartRoutine(light->Hide(false));
  if (!light || slots.empty()) co_return;
  // A light that found no scene folder when it was made gets its parent here.
  if (!light->GetNode().Parent() && root && root->RunTimeData) {
    if (Node* folder = root->FieldAssistant().SceneFolder.Get()) light->GetNode().SetParent(folder, Keep::LocalPlace);
  }
  light->autohide = autohide;
  light->StartRoutine(light->Show(slots));
}

void ActionHighlightSlots::OnDialogueComplete() {
  SlotHighlight* light = highlight->Get();
  // A hidden light is kept for later use. After one step has cleared the shared reference, the
  // others find it null and return.
  if (!light || !light->IsShown()) return;
  light->OnShow.RemoveAll(&_listening);
  light->OnHide.RemoveAll(&_listening);
  light->HideAndKill();
  *highlight = nullptr;
}

}  // namespace ember
