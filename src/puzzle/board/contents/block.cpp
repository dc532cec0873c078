/*
 * Ties blocks and covers to the cell that holds them. Both leave their layer when taken off or
 * killed, and `OnUpdate` hides them once that layer is empty.
 */
#include "puzzle/board/contents/block.h"

#include "engine/data/field_types.h"
#include "puzzle/board/slots/slot.h"

namespace ember {

void ABlock::ParentRemove() {
  if (ember::Slot* slot = GetSlot()) slot->DetachContent(this);
}

void ABlock::Describe(Fields& fields) {
  ASlotContent::Describe(fields);
  fields("canFall", canFall);
}

void ABlock::OnKill() {
  ember::Slot* slot = GetSlot();
  // A block that the cell has already dropped, or replaced with another, must neither detach the
  // new one nor be moved back under the cell.
  if (slot && slot->Block.Get() == this) {
    slot->DetachContent(this);
    // Its cell hung it below the chip, which must not carry it off.
    GetNode().SetParent(&slot->GetNode());
  }
  ASlotContent::OnKill();
}

void ABlock::OnUpdate() {
  const ember::Slot* slot = GetSlot();
  if (!slot || !slot->Block) GetNode().SetActive(false);
}

void ACover::ParentRemove() {
  if (ember::Slot* slot = GetSlot()) slot->DetachContent(this);
}

void ACover::OnKill() {
  ember::Slot* slot = GetSlot();
  if (slot && slot->Cover.Get() == this) slot->DetachContent(this);
  ASlotContent::OnKill();
}

void ACover::OnUpdate() {
  const ember::Slot* slot = GetSlot();
  if (!slot || !slot->Cover) GetNode().SetActive(false);
}

}  // namespace ember
