/// Gathers a picture's polygons into few draw calls. A polygon joins an earlier call of the same state whenever
/// nothing that was added in between lies near it on the screen, so the result looks as if drawn in order.
///
/// Without a GPU every pixel costs, so what an opaque rectangle drawn later on the screen wholly hides is left out,
/// even from an earlier pass, and a large plain rectangle that it partly hides keeps only the parts around it. A layer
/// without colour keeps only the dark shapes that fall on something drawn there before them, since the rest would
/// darken nothing.
#pragma once

#include <span>
#include <vector>

#include "engine/graphics/opaque_cover.h"
#include "platform/renderer.h"

namespace ember {

class Batcher final {
 public:
  /// Starts a new picture, reusing the memory of the last.
  void Begin(Vec2i size);
  void BeginPass(PassTarget target, std::optional<Rgba> clear);
  /// `corners` go round a convex polygon inside `bounds`.
  void Add(const DrawState& state, std::span<const ScreenVertex> corners, const Rect& bounds);
  /// Cuts the screen into upright rectangles, those that the current pass has drawn on so far and those it has not,
  /// along the cells of a coarse grid.
  void CutByDrawn(std::vector<Rect>& drawn, std::vector<Rect>& undrawn) const;
  const DrawList& Finish();

  Rect Screen() const { return {{0, 0}, Vec2(_list.size)}; }

 private:
  static constexpr int kColumns = 128;
  static constexpr int kRows = 72;

  struct Polygon {
    DrawState state;
    std::uint32_t firstCorner = 0;
    std::uint32_t cornerCount = 0;
    Rect bounds;
    /// Nothing of it shows, or only its `pieces`.
    bool isHidden = false;
    std::uint32_t firstPiece = 0;
    std::uint32_t pieceCount = 0;
  };

  struct Batch {
    DrawState state;
    std::vector<std::uint32_t> indices;
  };

  /// Looks at the polygons from the last to the first, and hides what the opaque rectangles in front of them cover.
  void HideCovered();
  /// Leaves in `_pieces` the parts of a large plain rectangle around what is in front of it, if it is one.
  void CutAround(Polygon& polygon, const Rect& cover);
  /// Puts the polygons of one pass into its calls.
  void PlacePass(std::size_t pass, std::span<const Polygon> polygons);
  void PlaceCorners(const DrawState& state, std::uint32_t first, std::uint32_t count, const Rect& bounds);
  Vec2i CellAt(Vec2 point) const;
  Vec2 CellCorner(int column, int row) const;
  /// Whether a cell under `bounds` has been drawn on in this pass.
  bool IsDrawnOn(const Rect& bounds) const;
  Batch& Place(const DrawState& state, const Rect& bounds);

  DrawList _list;
  std::vector<Polygon> _polygons;
  /// The parts that are drawn in place of hidden polygons.
  std::vector<Polygon> _pieces;
  /// The first polygon of each pass.
  std::vector<std::size_t> _passStarts;
  OpaqueCover _cover;
  /// Those from `_batchCount` on are spare.
  std::vector<Batch> _batches;
  int _batchCount = 0;
  /// For each cell of a grid over the screen, the last batch that draws in it.
  std::vector<int> _lastBatchIn;
  /// For each cell, whether the current pass has drawn on it.
  std::vector<std::uint8_t> _isDrawn;
  /// The current pass draws on a picture that starts without colour, which dark shapes cannot darken.
  bool _isColourless = false;
};

}  // namespace ember
