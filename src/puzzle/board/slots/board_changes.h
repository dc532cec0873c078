/// A count of the changes to the board that may let a chip fall, slide or be carried: a chip coming into a cell or
/// leaving it, starting or ending a fall, or dying; a cell, or a link between neighbours, coming or going; a teleport
/// set on a cell, taken out of the pool or put back into it. Gravity looks again only at a board that has changed since
/// its last look, so every such writer notes its change here.
///
/// Most changes touch one cell: a chip's coming, going or fall. Those name the cell, so that gravity's next look can
/// read again just the cells named since its last one, as long as nothing else changed in between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/run_local.h"

namespace ember {

class Slot;

class BoardChanges final {
 public:
  static std::uint64_t Count() { return *_count; }
  /// A change that may show in any cell.
  static void Note() {
    ++*_count;
    _named->isWhole = true;
  }
  /// A change to the chip that `cell` holds, or to that chip's fall, and to no other cell; null is any cell.
  static void NoteAt(const Slot* cell) {
    ++*_count;
    NamedCells& named = *_named;
    if (!cell || named.cells.size() == kMostNamedCells) {
      named.isWhole = true;
      return;
    }
    if (!named.isWhole) named.cells.push_back(cell);
  }
  /// Of these, the changes to which cells are in play and how they link up alone.
  static std::uint64_t LayoutCount() { return *_layoutCount; }
  static void NoteLayout() {
    ++*_layoutCount;
    Note();
  }
  /// Hands over the cells named since the count was `since` (with some named before it, maybe, and some more than
  /// once), and starts a new list from now. False when they are not known: a change since then may show in any cell,
  /// or the list was started again after `since`. A single reader is assumed; another one only costs the first a
  /// whole look.
  static bool TakeCellsNamedSince(std::uint64_t since, std::vector<const Slot*>& cells) {
    NamedCells& named = *_named;
    const bool isKnown = !named.isWhole && named.since <= since;
    cells.clear();
    if (isKnown) cells.swap(named.cells);
    named.cells.clear();
    named.isWhole = false;
    named.since = *_count;
    return isKnown;
  }

 private:
  /// Past this many, a look reads every cell again anyway.
  static constexpr std::size_t kMostNamedCells = 128;
  struct NamedCells {
    /// The count when the list was started.
    std::uint64_t since = 0;
    bool isWhole = true;
    std::vector<const Slot*> cells;
  };
  static inline RunLocal<std::uint64_t> _count{0};
  static inline RunLocal<std::uint64_t> _layoutCount{0};
  static inline RunLocal<NamedCells> _named{};
};

}  // namespace ember
