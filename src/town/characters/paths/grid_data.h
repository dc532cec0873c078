/// The walkable ground of one town scene: a rectangle of cells on the ground plane, one per isometric unit, each with a
/// cost from 0 (free) to 100 (blocked). Whatever lies outside costs 100.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ember {

class Fields;

/// What the path search reads: the cost of a cell.
class IGridData {
 public:
  virtual ~IGridData() = default;

  virtual int GetValue(int x, int y) const = 0;
};

class GridData final : public IGridData {
 public:
  static constexpr int kFree = 0;
  static constexpr int kBlocked = 100;

  GridData() = default;
  /// A negative size leaves the grid empty, without cells.
  GridData(int width, int height);

  /// The world cell of local cell (0, 0).
  Vec2i Offset{0, 0};
  int Width = 0;
  int Height = 0;
  /// The scene that the grid belongs to; its view writes it when it registers the grid.
  std::string sceneName;

  /// Local cells, row by row: (x, y) is at x + y * Width.
  const std::vector<int>& Nodes() const { return _nodes; }

  /// Local cell; 100 outside the grid.
  int GetValue(int x, int y) const override;
  /// Local cell; clamped to 0..100, and ignored outside the grid.
  void SetValue(int x, int y, int value);

  /// Makes room for Width x Height cells, keeping the first ones in array order.
  void Resize();
  void Clear();
  void AllBlocks();

  bool Holds(Vec2i worldCell) const;

  void Describe(Fields& fields);

 private:
  bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }

  std::vector<int> _nodes;
};

}  // namespace ember
