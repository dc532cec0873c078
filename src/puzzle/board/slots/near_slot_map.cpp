/*
 * Writes a cell's neighbour entries and notes a layout change with each write or clear, which
 * makes gravity's next look read the whole board.
 */
#include "puzzle/board/slots/near_slot_map.h"

#include <stdexcept>
#include <string>

#include "puzzle/board/slots/board_changes.h"
#include "puzzle/board/slots/slot.h"

namespace ember {

std::size_t NearSlotMap::Index(Side side) {
  // Sides from -1 to 7 map to entries 0 to 8; a side of 8 gives 9 and throws.
  const int index = static_cast<int>(side) + 1;
  if (index < 0 || index > 8) throw std::out_of_range("side: " + std::to_string(static_cast<int>(side)));
  return static_cast<std::size_t>(index);
}

void NearSlotMap::Set(Side side, Slot* slot) {
  const std::size_t index = Index(side);
  _slots[index] = slot;
  // Kept apart from the pointer, so a stored null still counts as an entry: `Has` is true and
  // `Add` throws.
  _has[index] = true;
  BoardChanges::NoteLayout();
}

void NearSlotMap::Add(Side side, Slot* slot) {
  if (Has(side)) throw std::invalid_argument("the neighbour is there already");
  Set(side, slot);
}

void NearSlotMap::Clear() {
  _slots = {};
  _has.reset();
  BoardChanges::NoteLayout();
}

}  // namespace ember
