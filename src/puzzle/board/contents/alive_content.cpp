/*
 * Carries a pooled object from its hand-out to its return, and compares two of them by kind.
 * `Kill` runs in a fixed order: destroy stage, registry, the overridable `OnKill`, then the node.
 */
#include "puzzle/board/contents/alive_content.h"

#include "engine/scene/node.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/rules/destroy/ordered_execution_stage.h"

namespace ember {

void ALiveContent::Initialize() {
  Node& node = GetNode();
  if (node.Parent() || !RunTimeData) return;
  const ember::FieldAssistant* field = RunTimeData->FieldAssistant.Get();
  if (Node* folder = field ? field->SceneFolder.Get() : nullptr) node.SetParent(folder, Keep::LocalPlace);
}

void ALiveContent::Kill() {
  if (OrderedExecutionStage* stage = CurrentDestroyStage) stage->ForceComplete(*this);
  if (ember::RuntimeContentManager* registry = RuntimeContentManager()) registry->Remove(*this);
  OnKill();
  // The overrides of `OnKill` have run by now, so the node is touched only if the object is still
  // alive.
  if (IsAlive()) GetNode().SetActive(false);
}

void ALiveContent::OnKill() { FreeInPool = true; }

bool ALiveContent::EqualContent(const ALiveContent* content) const {
  if (!content) return false;
  if (content == this) return true;
  const Node& mine = GetNode();
  const Node& theirs = content->GetNode();
  if (mine.name == theirs.name) return true;
  if (Original && content->Original) return Original == content->Original;
  // Reached only when at least one side has no template, as when a template is compared with its
  // own copy.
  return content->Original == &mine || Original == &theirs;
}

}  // namespace ember
