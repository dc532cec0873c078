#include "puzzle/board/contents/alive_content.h"

#include "engine/scene/node.h"
#include "puzzle/board/pool/runtime_content_manager.h"

namespace ember {

void ALiveContent::Initialize() {
  // TODO(#5): parent under the field's scene folder when parentless.
}

void ALiveContent::Kill() {
  // TODO(#5): leave the destroy stage.
  if (ember::RuntimeContentManager* registry = RuntimeContentManager()) registry->Remove(*this);
  OnKill();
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
  return content->Original == &mine || Original == &theirs;
}

}  // namespace ember
