/// The plain coloured chip that players match, the default content of a new cell and what generators usually drop.
/// It has no layers, so every accepted hit destroys it; its destruction scores one point.
#pragma once

#include "puzzle/board/contents/chip.h"

namespace ember {

class SimpleChip final : public AChip,
                         public IColored,
                         public IDestroyable,
                         public IDefaultSlotContent,
                         public INeedToBeSetup,
                         public IShuffled {
 public:
  ItemColor Color() const override { return _color; }
  void SetColor(ItemColor color) override { _color = color; }
  bool WasPainted() const override { return _wasPainted; }
  void SetWasPainted(bool wasPainted) override { _wasPainted = wasPainted; }

  Routine Destroying() override;
  /// Any cell may start with a plain chip.
  bool CanBeSetInNewSlot(const LevelDesign& /*design*/, const SlotSettings& /*slotSettings*/) const override {
    return true;
  }
  /// Paints the chip in the cell's authored "color".
  void ApplyContentSettings(Slot& slot, const SlotContent& info) override;

 private:
  ItemColor _color = ItemColor::Unknown;
  bool _wasPainted = false;
};

}  // namespace ember
