/// A count of the changes to the board that may let a chip fall, slide or be carried: a chip coming into a cell or
/// leaving it, starting or ending a fall, or dying; a cell, or a link between neighbours, coming or going; a teleport
/// set on a cell or taken out of the pool. Gravity looks again only at a board that has changed since its last look,
/// so every such writer notes its change here.
#pragma once

#include <cstdint>

#include "engine/core/run_local.h"

namespace ember {

class BoardChanges final {
 public:
  static std::uint64_t Count() { return *_count; }
  static void Note() { ++*_count; }
  /// Of these, the changes to which cells are in play and how they link up alone.
  static std::uint64_t LayoutCount() { return *_layoutCount; }
  static void NoteLayout() {
    ++*_layoutCount;
    Note();
  }

 private:
  static inline RunLocal<std::uint64_t> _count{0};
  static inline RunLocal<std::uint64_t> _layoutCount{0};
};

}  // namespace ember
