/// Cells by grid position, walked in the order they were added. Replacing an entry keeps its place; removing one and
/// adding it again puts it last.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ember {

class Slot;

class SlotMap final {
 public:
  using Entry = std::pair<Vec2i, Ref<Slot>>;

  /// The live slot at `position`, or null.
  Slot* Get(Vec2i position) const {
    const std::size_t entry = Find(position);
    return entry == kNone ? nullptr : _entries[entry].second.Get();
  }
  bool Contains(Vec2i position) const { return Find(position) != kNone; }
  void Set(Vec2i position, Slot& slot);
  void Remove(Vec2i position);
  void Clear();

  int Count() const { return static_cast<int>(_entries.size()); }
  bool IsEmpty() const { return _entries.empty(); }
  /// Entries whose slot has been destroyed are still walked; test them.
  std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return _entries.end(); }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  /// Positions from 0 up to this on both axes, which every board uses, are found in a grid; any other in a map.
  static constexpr int kGridLimit = 256;

  static long long Key(Vec2i position) {
    return (static_cast<long long>(position.x) << 32) ^ static_cast<unsigned>(position.y);
  }
  static bool FitsGrid(Vec2i position) {
    return position.x >= 0 && position.y >= 0 && position.x < kGridLimit && position.y < kGridLimit;
  }

  /// The entry at `position`, or `kNone`.
  std::size_t Find(Vec2i position) const {
    if (!FitsGrid(position)) return FindOffGrid(position);
    if (position.x >= _gridWidth || position.y >= _gridHeight) return kNone;
    const int cell = position.y * _gridWidth + position.x;
    return _grid[static_cast<std::size_t>(cell)];
  }
  std::size_t FindOffGrid(Vec2i position) const;
  void Index(Vec2i position, std::size_t entry);
  /// Grows the grid to hold `position`, which fits it.
  void Reach(Vec2i position);

  std::vector<Entry> _entries;
  /// Entries by position, row by row, over the smallest area from the origin that holds them.
  std::vector<std::size_t> _grid;
  int _gridWidth = 0;
  int _gridHeight = 0;
  /// Never walked: only for finding an entry off the grid.
  std::unordered_map<long long, std::size_t> _index;
};

}  // namespace ember
