/*
 * Builds the two colour lists on first use and returns references to the same lists afterwards;
 * the second is filtered from the first, so both run in the same order.
 */
#include "puzzle/board/item_color.h"

namespace ember {

const std::vector<ItemColor>& ItemColorUtils::AllColors() {
  static const std::vector<ItemColor> all{
      ItemColor::Red,    ItemColor::Green,    ItemColor::Blue,    ItemColor::Yellow,    ItemColor::Purple,
      ItemColor::Orange, ItemColor::DarkBlue, ItemColor::Unknown, ItemColor::Uncolored, ItemColor::Universal};
  return all;
}

const std::vector<ItemColor>& ItemColorUtils::PhysicalColors() {
  static const std::vector<ItemColor> physical = [] {
    std::vector<ItemColor> colors;
    for (const ItemColor color : AllColors()) {
      // Values below 100 pass, so Red (0) through DarkBlue (6) remain.
      if (IsPhysicalColor(color)) colors.push_back(color);
    }
    return colors;
  }();
  return physical;
}

}  // namespace ember
