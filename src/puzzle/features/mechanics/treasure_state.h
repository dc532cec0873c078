/// Which treasures of the running board are still hidden, and which of their cells are still covered. The treasure
/// extension owns it and drives it; the treasure goal reads it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "puzzle/features/mechanics/treasure_description.h"

namespace ember {

class TreasureState final {
 public:
  struct State {
    TreasureItem Item;
    /// Its cells that were still covered at the last look.
    std::vector<Vec2i> Positions;
  };

  /// One entry for each treasure not yet freed, in the order of the record.
  std::vector<State> Cache;
  Event<const TreasureItem&> TreasureFreed;

  int TreasureLeft() const { return static_cast<int>(Cache.size()); }

  /// Starts over with every treasure of the record hidden under all of its cells.
  void Parse(const TreasureDescription& description);
  /// Forgets the cells that `isCovered` no longer holds covered and frees each treasure left with none, the later
  /// treasures of the record first.
  void Reveal(const std::function<bool(Vec2i)>& isCovered);
  void FreeTreasure(const TreasureItem& item);
};

}  // namespace ember
