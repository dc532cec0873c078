/// The board's cells for one puzzle scene: every slot created for the board (`All`, the full 9×9 grid once built) and
/// those in play (`AllActive`, kept by `Slot::ChangeActive`). Both walk in the order the cells were added.
#pragma once

#include <vector>

#include "puzzle/board/contents/chip.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_map.h"

namespace ember {

class SlotManager final {
 public:
  SlotManager() = default;
  SlotManager(const SlotManager&) = delete;
  SlotManager& operator=(const SlotManager&) = delete;

  SlotMap All;
  SlotMap AllActive;

  /// Fills the neighbours of every slot of `All`, in play or not, and the `Null` entry; each map must be empty.
  void InitializeAll();
  /// The cell in play at `position`, or null.
  Slot* GetSlot(Vec2i position) const { return AllActive.Get(position); }

  template <class T>
  int Count() const {
    return CountIn<T>(All, nullptr);
  }
  /// Compares the cell's colour, not the chip's own.
  template <class T>
  int Count(ItemColor itemColor) const {
    return CountIn<T>(All, &itemColor);
  }
  template <class T>
  int CountActive() const {
    return CountIn<T>(AllActive, nullptr);
  }
  template <class T>
  int CountActive(ItemColor itemColor) const {
    return CountIn<T>(AllActive, &itemColor);
  }
  /// The chips of the cells in play whose colour is `itemColor`, in the order of `AllActive`.
  template <class T>
  std::vector<T*> GetColoredChips(ItemColor itemColor) const {
    std::vector<T*> chips;
    for (const auto& [position, ref] : AllActive) {
      Slot* slot = ref.Get();
      if (!slot) continue;
      if (T* chip = dynamic_cast<T*>(slot->Chip()); chip && slot->Color() == itemColor) chips.push_back(chip);
    }
    return chips;
  }

  void BlockAllSlotsForTutor(bool state);
  void UnblockForTutorThisColumn(int columnNumber);
  /// The chips that are not plain "SimpleChip"s, by node name.
  int CountBonus() const;

 private:
  template <class T>
  static int CountIn(const SlotMap& slots, const ItemColor* color) {
    int count = 0;
    for (const auto& [position, ref] : slots) {
      const Slot* slot = ref.Get();
      if (slot && dynamic_cast<T*>(slot->Chip()) && (!color || slot->Color() == *color)) ++count;
    }
    return count;
  }
};

}  // namespace ember
