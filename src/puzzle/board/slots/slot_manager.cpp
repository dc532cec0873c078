/*
 * Passes over the whole of `All`, so cells out of play are linked, blocked and counted too; an
 * entry whose slot has been destroyed is skipped.
 */
#include "puzzle/board/slots/slot_manager.h"

namespace ember {
namespace {

constexpr std::string_view kSimpleChip = "SimpleChip";

}  // namespace

void SlotManager::InitializeAll() {
  for (const auto& [position, ref] : All) {
    Slot* slot = ref.Get();
    if (!slot) continue;
    for (const Side side : SideExtension::AllSides) {
      // A side with no cell is added as null, so it still has an entry. `All` must be complete by
      // now: a slot set later is not linked to these.
      slot->NearSlot.Add(side, All.Get(position + SideExtension::ToVector2Int(side)));
    }
    slot->NearSlot.Add(Side::Null, nullptr);
  }
}

void SlotManager::BlockAllSlotsForTutor(bool state) {
  for (const auto& [position, ref] : All) {
    if (Slot* slot = ref.Get()) slot->IsBlockedByTutor = state;
  }
}

void SlotManager::UnblockForTutorThisColumn(int columnNumber) {
  for (const auto& [position, ref] : All) {
    Slot* slot = ref.Get();
    if (slot && position.x == columnNumber) slot->IsBlockedByTutor = false;
  }
}

int SlotManager::CountBonus() const {
  int count = 0;
  for (const auto& [position, ref] : All) {
    const Slot* slot = ref.Get();
    const AChip* chip = slot ? slot->Chip() : nullptr;
    if (chip && chip->GetNode().name != kSimpleChip) ++count;
  }
  return count;
}

}  // namespace ember
