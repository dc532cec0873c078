/*
 * Backdates a cell's top content before the explosion reaches it, so its birth date cannot spare
 * it.
 */
#include "puzzle/rules/mixes/mix_hit.h"

#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/slots/slot.h"

namespace ember {

void MixHit::HitCell(Slot& slot) {
  if (ASlotContent* top = slot.CurrentContent()) top->BirthDate = -1;
  slot.HitAndScore(HitReason::Explosion, false);
}

}  // namespace ember
