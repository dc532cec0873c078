/// The cell path between two cells of the walk grids, by an A* search over the eight neighbours: a straight step costs
/// 1, a diagonal one the square root of 2, the estimate is the Manhattan distance, and cells of cost 50 and more are
/// walls. Diagonal steps may pass between two walls that touch at a corner.
///
/// An unreachable goal never leaves a walker without a way. The search then settles for the nearest reached cell
/// closer than 2 to the goal; failing that it searches again through the walls, and the cells of cost 51 and more are
/// dropped from the answer, so that the walker heads for the goal as straight as the free cells allow.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace ember {

class IGridData;

/// One step to a neighbour cell.
class Offset final {
 public:
  static constexpr float LateralCost = 1.0f;
  static constexpr float DiagonalCost = 1.4142135f;

  /// Each of `x` and `y` is -1, 0 or 1, and not both are 0; throws `std::out_of_range` or `std::invalid_argument`.
  Offset(int x, int y);

  int X() const { return _x; }
  int Y() const { return _y; }
  float Cost() const { return _x != 0 && _y != 0 ? DiagonalCost : LateralCost; }

  bool operator==(const Offset& other) const { return _x == other._x && _y == other._y; }
  std::string ToString() const;

 private:
  int _x;
  int _y;
};

inline Vec2i operator+(Offset offset, Vec2i cell) { return {cell.x + offset.X(), cell.y + offset.Y()}; }
inline Vec2i operator+(Vec2i cell, Offset offset) { return offset + cell; }
inline Vec2i operator-(Offset offset, Vec2i cell) { return {offset.X() - cell.x, offset.Y() - cell.y}; }
inline Vec2i operator-(Vec2i cell, Offset offset) { return {cell.x - offset.X(), cell.y - offset.Y()}; }

/// The neighbours of a cell, in the order in which they are tried, which decides between equal paths.
struct MovementPatterns final {
  static std::span<const Offset> Full();
  static std::span<const Offset> LateralOnly();
  static std::span<const Offset> DiagonalOnly();
};

struct MinHeapNode {
  Vec2i Position{0, 0};
  /// The cost so far and the estimate of what is left.
  float ExpectedCost = 0;
};

/// The cells still to expand, cheapest first; of equal ones, the one that came first. A cell may be in it more than
/// once.
class MinHeap final {
 public:
  void Push(MinHeapNode node) { _nodes.emplace(node.ExpectedCost, node); }
  /// The heap must not be empty.
  MinHeapNode Pop();
  bool HasNext() const { return !_nodes.empty(); }

 private:
  // A multimap keeps equal keys in the order they came.
  std::multimap<float, MinHeapNode> _nodes;
};

enum class StepType { Current, Open, Close };

/// A record of a search, for whoever wants to show one.
struct Step {
  StepType Type = StepType::Current;
  Vec2i Position{0, 0};
  std::vector<Vec2i> Path;
};

using CellPath = std::vector<Vec2i>;

class PathFinder final {
 public:
  static constexpr int kWall = 50;
  /// Cells of this cost and more are left out of a path.
  static constexpr int kLeftOut = 51;

  struct CellHash {
    size_t operator()(Vec2i cell) const noexcept;
  };
  using CostMap = std::unordered_map<Vec2i, float, CellHash>;
  using ParentMap = std::unordered_map<Vec2i, Vec2i, CellHash>;

  /// From start to end, both included; never empty.
  static CellPath FindPath(const IGridData& grid, Vec2i start, Vec2i end);
  static CellPath FindPath(const IGridData& grid, Vec2i start, Vec2i end, std::span<const Offset> movementPattern,
                           bool checkCost);
  /// Through the walls, popping at most `iterationLimit` cells; none when the goal is not reached by then.
  static std::optional<CellPath> FindPath(const IGridData& grid, Vec2i start, Vec2i end,
                                          std::span<const Offset> movementPattern, int iterationLimit);

  static float ManhattanDistance(Vec2i p0, Vec2i p1);
  /// Expands one cell.
  static void Step(const IGridData& grid, MinHeap& open, ParentMap& cameFrom, CostMap& costSoFar,
                   std::span<const Offset> movementPattern, Vec2i current, Vec2i end, bool checkCost);
  static CellPath ReconstructPath(const IGridData& grid, Vec2i start, Vec2i end, const ParentMap& cameFrom);
  /// Drops the cells of cost 51 and more, but keeps the last when nothing before it was kept.
  static CellPath CheckPath(const IGridData& gridData, const CellPath& path);
  static CellPath PartiallyReconstructPath(const IGridData& grid, Vec2i start, Vec2i end, const ParentMap& cameFrom);

  /// The trace. Nothing in the game fills it.
  static std::vector<ember::Step>& StepList();
  static void MessageCurrent(Vec2i position, CellPath path);
  static void MessageOpen(Vec2i position);
  static void MessageClose(Vec2i position);
  static void ClearStepList() { StepList().clear(); }
};

}  // namespace ember
