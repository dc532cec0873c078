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
  Slot* Get(Vec2i position) const;
  bool Contains(Vec2i position) const { return _index.contains(Key(position)); }
  void Set(Vec2i position, Slot& slot);
  void Remove(Vec2i position);
  void Clear();

  int Count() const { return static_cast<int>(_entries.size()); }
  bool IsEmpty() const { return _entries.empty(); }
  /// Entries whose slot has been destroyed are still walked; test them.
  std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return _entries.end(); }

 private:
  static long long Key(Vec2i position) {
    return (static_cast<long long>(position.x) << 32) ^ static_cast<unsigned>(position.y);
  }

  std::vector<Entry> _entries;
  /// Never walked: only for finding an entry.
  std::unordered_map<long long, std::size_t> _index;
};

}  // namespace ember
