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

void ABlock::OnKill() { ASlotContent::OnKill(); }

void ABlock::OnUpdate() { ASlotContent::OnUpdate(); }

void ACover::ParentRemove() {
  if (ember::Slot* slot = GetSlot()) slot->DetachContent(this);
}

void ACover::OnKill() { ASlotContent::OnKill(); }

void ACover::OnUpdate() { ASlotContent::OnUpdate(); }

}  // namespace ember
