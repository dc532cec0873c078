/// Gathers a picture's polygons into few draw calls. A polygon joins an earlier call of the same state whenever
/// nothing that was added in between lies near it on the screen, so the result looks as if drawn in order.
#pragma once

#include <span>
#include <vector>

#include "platform/renderer.h"

namespace ember {

class Batcher final {
 public:
  /// Starts a new picture, reusing the memory of the last.
  void Begin(Vec2i size);
  void BeginPass(PassTarget target, std::optional<Rgba> clear);
  /// `corners` go round a convex polygon inside `bounds`.
  void Add(const DrawState& state, std::span<const ScreenVertex> corners, const Rect& bounds);
  const DrawList& Finish();

  Rect Screen() const { return {{0, 0}, Vec2(_list.size)}; }

 private:
  static constexpr int kColumns = 128;
  static constexpr int kRows = 72;

  struct Batch {
    DrawState state;
    std::vector<std::uint32_t> indices;
  };

  Vec2i CellAt(Vec2 point) const;
  Batch& Place(const DrawState& state, const Rect& bounds);
  void EndPass();

  DrawList _list;
  /// Those from `_batchCount` on are spare.
  std::vector<Batch> _batches;
  int _batchCount = 0;
  /// For each cell of a grid over the screen, the last batch that draws in it.
  std::vector<int> _lastBatchIn;
};

}  // namespace ember
