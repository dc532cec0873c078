/*
 * Extends the holding block's clean-up and field list with the one node the lock adds, `ice_1`.
 */
#include "puzzle/features/blockers/lock_block.h"

#include "engine/scene/scene_fields.h"

namespace ember {

void LockBlock::OnKill() {
  HoldingBlock::OnKill();
  // Comes after the base clean-up; a lock without the node skips it.
  if (Node* first = ice_1.Get()) first->SetActive(true);
}

void LockBlock::Describe(Fields& fields) {
  HoldingBlock::Describe(fields);
  fields("ice_1", ice_1);
}

}  // namespace ember
