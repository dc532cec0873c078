/// The neighbours of a board cell by direction.
#pragma once

#include <array>
#include <bitset>

#include "engine/core/ref.h"
#include "puzzle/board/grid/side.h"

namespace ember {

class Slot;

/// The neighbours by direction. After board building it holds the eight directions and `Null`, whose slot is null.
class NearSlotMap final {
 public:
  /// The entry, or null when there is none.
  Slot* Get(Side side) const {
    const int entry = static_cast<int>(side) + 1;
    const auto index = static_cast<std::size_t>(entry);
    return index < _slots.size() ? _slots[index].Get() : nullptr;
  }
  bool Has(Side side) const { return _has[Index(side)]; }
  /// Adds or replaces the entry.
  void Set(Side side, Slot* slot);
  /// Adds an entry that must not exist yet; throws otherwise.
  void Add(Side side, Slot* slot);
  void Clear();

 private:
  static std::size_t Index(Side side);

  std::array<Ref<Slot>, 9> _slots;
  std::bitset<9> _has;
};

}  // namespace ember
