/*
 * Keeps the cells in a vector in the order they were added and, beside it, an index from position
 * to place in that vector: a grid for small positions, a hash map for the rest. `Set`, `Remove`
 * and `Clear` change both together, since a lookup goes by the index alone.
 */
#include "puzzle/board/slots/slot_map.h"

#include <algorithm>

#include "puzzle/board/slots/board_changes.h"
#include "puzzle/board/slots/slot.h"

namespace ember {

void SlotMap::Set(Vec2i position, Slot& slot) {
  BoardChanges::NoteLayout();
  if (const std::size_t entry = Find(position); entry != kNone) {
    _entries[entry].second = slot;
    return;
  }
  // The size before the append is the place the new entry will get.
  Index(position, _entries.size());
  _entries.emplace_back(position, Ref<Slot>(slot));
}

void SlotMap::Remove(Vec2i position) {
  BoardChanges::NoteLayout();
  const std::size_t removed = Find(position);
  if (removed == kNone) return;
  Index(position, kNone);
  _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(removed));
  // Erasing moves the later entries down by one: with entry 1 of four removed, 2 and 3 become 1
  // and 2.
  for (std::size_t i = removed; i < _entries.size(); ++i) Index(_entries[i].first, i);
}

void SlotMap::Clear() {
  BoardChanges::NoteLayout();
  _entries.clear();
  _grid.clear();
  _gridWidth = 0;
  _gridHeight = 0;
  _index.clear();
}

std::size_t SlotMap::FindOffGrid(Vec2i position) const {
  const auto found = _index.find(Key(position));
  return found == _index.end() ? kNone : found->second;
}

void SlotMap::Index(Vec2i position, std::size_t entry) {
  if (!FitsGrid(position)) {
    if (entry == kNone) {
      _index.erase(Key(position));
    } else {
      _index[Key(position)] = entry;
    }
    return;
  }
  if (entry == kNone && (position.x >= _gridWidth || position.y >= _gridHeight)) return;
  Reach(position);
  const int index = position.y * _gridWidth + position.x;
  _grid[static_cast<std::size_t>(index)] = entry;
}

void SlotMap::Reach(Vec2i position) {
  const int width = std::max(_gridWidth, position.x + 1);
  const int height = std::max(_gridHeight, position.y + 1);
  if (width == _gridWidth && height == _gridHeight) return;
  std::vector<std::size_t> grid(static_cast<std::size_t>(width * height), kNone);
  for (int y = 0; y < _gridHeight; ++y) {
    // Copied by rows, since a new width moves the cells: (1, 1) is at 3 in a grid 2 wide, at 4 in
    // one 3 wide.
    std::copy_n(_grid.begin() + y * _gridWidth, _gridWidth, grid.begin() + y * width);
  }
  _grid = std::move(grid);
  _gridWidth = width;
  _gridHeight = height;
}

}  // namespace ember
