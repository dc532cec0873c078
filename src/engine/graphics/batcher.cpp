#include "engine/graphics/batcher.h"

#include <algorithm>

namespace ember {

void Batcher::Begin(Vec2i size) {
  _list.size = size;
  _list.vertices.clear();
  _list.indices.clear();
  _list.passes.clear();
  _batchCount = 0;
}

void Batcher::BeginPass(PassTarget target, std::optional<Rgba> clear) {
  EndPass();
  _list.passes.push_back({.target = target, .clear = clear});
  _lastBatchIn.assign(kColumns * kRows, 0);
}

void Batcher::Add(const DrawState& state, std::span<const ScreenVertex> corners, const Rect& bounds) {
  const auto first = static_cast<std::uint32_t>(_list.vertices.size());
  _list.vertices.insert(_list.vertices.end(), corners.begin(), corners.end());
  std::vector<std::uint32_t>& indices = Place(state, bounds).indices;
  for (std::uint32_t corner = 2; corner < corners.size(); ++corner) {
    indices.insert(indices.end(), {first, first + corner - 1, first + corner});
  }
}

const DrawList& Batcher::Finish() {
  EndPass();
  return _list;
}

Vec2i Batcher::CellAt(Vec2 point) const {
  const auto along = [](float share, int count) {
    return share > 0 ? static_cast<int>(std::min(share * count, count - 1.0f)) : 0;
  };
  return {along(point.x / _list.size.x, kColumns), along(point.y / _list.size.y, kRows)};
}

Batcher::Batch& Batcher::Place(const DrawState& state, const Rect& bounds) {
  const Vec2i first = CellAt(bounds.min);
  const Vec2i last = CellAt(bounds.max);
  const auto row = [&](int y) { return std::span(&_lastBatchIn[y * kColumns + first.x], last.x - first.x + 1); };

  int index = 0;
  for (int y = first.y; y <= last.y; ++y) index = std::max(index, std::ranges::max(row(y)));
  while (index < _batchCount && _batches[index].state != state) ++index;
  for (int y = first.y; y <= last.y; ++y) std::ranges::fill(row(y), index);

  if (index == _batchCount) {
    if (++_batchCount > std::ssize(_batches)) _batches.emplace_back();
    _batches[index].state = state;
    _batches[index].indices.clear();
  }
  return _batches[index];
}

void Batcher::EndPass() {
  for (const Batch& batch : std::span(_batches).first(_batchCount)) {
    _list.passes.back().calls.push_back({batch.state, static_cast<std::uint32_t>(_list.indices.size()),
                                         static_cast<std::uint32_t>(batch.indices.size())});
    _list.indices.insert(_list.indices.end(), batch.indices.begin(), batch.indices.end());
  }
  _batchCount = 0;
}

}  // namespace ember
