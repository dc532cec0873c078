/// Rearranges the chips that may be shuffled among their cells, until the board has a move and no ready match.
#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace ember {

class AChip;
class LevelRule;
class Slot;
class SlotManager;

class ChipShuffle final {
 public:
  /// At most `checkLoops` tries; false when none gives a move. `immediate` puts the chips in their cells at once;
  /// otherwise they fall there.
  bool Run(LevelRule& rule, const SlotManager& slots, bool immediate, int checkLoops);

 private:
  /// The plain-coloured chips on top of their cells that may be shuffled, and their cells.
  void Collect(const SlotManager& slots);

  std::vector<Ref<AChip>> _chips;
  std::vector<Slot*> _slots;
};

}  // namespace ember
