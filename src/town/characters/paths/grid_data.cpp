/*
 * Keeps walk costs in one flat array, with bounds checks on reads and writes. The public sizes can
 * change apart from the array, so a read past its end counts as blocked, while a write there first
 * grows it with free cells.
 */
#include "town/characters/paths/grid_data.h"

#include <algorithm>

#include "engine/data/field_types.h"

namespace ember {

GridData::GridData(int width, int height) {
  if (width < 0 || height < 0) return;
  Width = width;
  Height = height;
  _nodes.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kFree);
}

int GridData::GetValue(int x, int y) const {
  if (!IsInside(x, y)) return kBlocked;
  const int cell = x + y * Width;
  const auto index = static_cast<size_t>(cell);
  // Authored data may hold fewer costs than its size asks for.
  return index < _nodes.size() ? _nodes[index] : kBlocked;
}

void GridData::SetValue(int x, int y, int value) {
  if (!IsInside(x, y)) return;
  const int cell = x + y * Width;
  const auto index = static_cast<size_t>(cell);
  if (index >= _nodes.size()) Resize();
  _nodes[index] = std::clamp(value, kFree, kBlocked);
}

// Costs are not rearranged: when Width goes from 3 to 4, the cost at (0, 1), index 3, is then read
// at (3, 0).
void GridData::Resize() {
  _nodes.resize(static_cast<size_t>(std::max(Width, 0)) * static_cast<size_t>(std::max(Height, 0)), kFree);
}

void GridData::Clear() { _nodes.assign(static_cast<size_t>(std::max(Width, 0)) * std::max(Height, 0), kFree); }

void GridData::AllBlocks() {
  Clear();
  std::ranges::fill(_nodes, kBlocked);
}

// The upper edges are excluded: Offset.x -2 and Width 5 hold x from -2 to 2.
bool GridData::Holds(Vec2i worldCell) const {
  return worldCell.x >= Offset.x && worldCell.x < Offset.x + Width && worldCell.y >= Offset.y &&
         worldCell.y < Offset.y + Height;
}

void GridData::Describe(Fields& fields) {
  fields("_nodes", _nodes);
  fields("Offset", Offset);
  fields("Width", Width);
  fields("Height", Height);
  fields("sceneName", sceneName);
}

}  // namespace ember
