/// One ready match found around one cell: what it clears, its shape and worth, and the bomb it makes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "puzzle/board/item_color.h"

namespace ember {

class ASlotContent;
class Slot;
class SlotManager;

class Solution final {
 public:
  using Condition = std::function<bool(const ASlotContent&)>;

  /// The template of the bomb that the match creates; empty for none.
  std::string Bomb;
  /// Where that bomb is created, and where the matched chips slide to.
  Ref<Slot> BombSlot;
  ItemColor Color = ItemColor::Red;
  /// Set when a mix's attendant match earns a bomb: the mixing chip calls it once its mix has run.
  std::function<void(const std::shared_ptr<Solution>&)> DelayedSpawnCallback;

  /// The analysed cell's content, the runs right, left, up and down (nearest first), then the square cells; a content
  /// stands twice where two squares share it.
  std::vector<Ref<ASlotContent>> Contents;
  /// Same-colour straight neighbours of a match of four or more.
  std::vector<Ref<ASlotContent>> Adjacencies;
  /// `Contents` followed by `Adjacencies`: everything the match hits.
  std::vector<Ref<ASlotContent>> Affected;

  int Count = 0;
  bool Horizontal = false;
  /// Chips of the horizontal runs, the analysed cell not counted.
  int HCount = 0;
  bool Vertical = false;
  int VCount = 0;
  bool Square = false;
  /// The number of entries of `Affected`.
  int Potential = 0;
  int X = 0;
  int Y = 0;

  /// Fills `Adjacencies` and `Affected` from `Contents`.
  void SetAdjacencies();

  /// The cell for the match's bomb: a swapped cell of the match, the analysed corner of a square, the crossing of two
  /// lines, else the middle entry. Only contents that pass `condition` (when there is one) are chosen. May clear
  /// `Square` when no content of a square passes.
  Slot* GetCenteredSlot(SlotManager& slotManager, const std::vector<Ref<Slot>>& lastSwaped, const Condition& condition);

 private:
  /// The contents that pass the condition, gathered anew by each choice of a bomb cell.
  static inline RunLocal<std::vector<Ref<ASlotContent>>> _conditionCache;
};

using SolutionPtr = std::shared_ptr<Solution>;

}  // namespace ember
