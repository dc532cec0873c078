/*
 * Searches the grid from an open list ordered by cost so far plus estimate. Both searching
 * overloads of FindPath pop a cell, let Step improve its neighbours, and finish in
 * ReconstructPath, which follows the parent links back and then filters out costly cells. The heap
 * and maps belong to a single call; only the step trace outlives it.
 */
#include "town/characters/paths/path_finder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/run_local.h"
#include "foundation/log.h"
#include "town/characters/paths/grid_data.h"

namespace ember {
namespace {

/// Only cells nearer than this to an unreachable goal are taken in its place.
constexpr float kSettleDistance = 2.0f;

// Row by row, y from -1 to 1; reordering can change which of several equally cheap paths is
// returned.
const std::array<Offset, 8> kFull{Offset(-1, -1), Offset(0, -1), Offset(1, -1), Offset(-1, 0),
                                  Offset(1, 0),   Offset(-1, 1), Offset(0, 1),  Offset(1, 1)};
const std::array<Offset, 4> kLateralOnly{Offset(0, -1), Offset(-1, 0), Offset(1, 0), Offset(0, 1)};
const std::array<Offset, 4> kDiagonalOnly{Offset(-1, -1), Offset(1, -1), Offset(-1, 1), Offset(1, 1)};

RunLocal<std::vector<Step>> gStepList;

float Distance(Vec2i a, Vec2i b) { return glm::distance(Vec2(a), Vec2(b)); }

// The start has no entry when it is first expanded, so a missing cost counts as 0.
float CostOf(const PathFinder::CostMap& costSoFar, Vec2i cell) {
  const auto found = costSoFar.find(cell);
  return found == costSoFar.end() ? 0 : found->second;
}

/// Walks back from `end` to `start`, without clean-up.
CellPath WalkBack(Vec2i start, Vec2i end, const PathFinder::ParentMap& cameFrom) {
  CellPath path;
  // The loop must stop by comparing with the start, because a neighbour may have stepped back onto
  // the start and given it a parent too.
  for (Vec2i cell = end; cell != start;) {
    path.push_back(cell);
    const auto parent = cameFrom.find(cell);
    // Every cell but the start was reached from somewhere; a gap would be a fault of the search.
    if (parent == cameFrom.end()) break;
    cell = parent->second;
  }
  path.push_back(start);
  std::ranges::reverse(path);
  return path;
}

}  // namespace

Offset::Offset(int x, int y) : _x(x), _y(y) {
  if (std::abs(x) > 1) throw std::out_of_range("x: Parameter x cannot have a magnitude larger than one");
  if (std::abs(y) > 1) throw std::out_of_range("y: Parameter y cannot have a magnitude larger than one");
  if (x == 0 && y == 0) throw std::invalid_argument("y: Paramters x and y cannot both be zero");
}

std::string Offset::ToString() const { return fmt::format("Offset: ({}, {})", _x, _y); }

std::span<const Offset> MovementPatterns::Full() { return kFull; }
std::span<const Offset> MovementPatterns::LateralOnly() { return kLateralOnly; }
std::span<const Offset> MovementPatterns::DiagonalOnly() { return kDiagonalOnly; }

MinHeapNode MinHeap::Pop() {
  const auto head = _nodes.begin();
  // Copied out before the erase, which ends the entry's life. Erasing by iterator removes this
  // entry alone; erasing by key would take all entries of equal cost.
  MinHeapNode node = head->second;
  _nodes.erase(head);
  return node;
}

size_t PathFinder::CellHash::operator()(Vec2i cell) const noexcept {
  // Puts x in the upper 32 bits and y in the lower. The cast to unsigned stops a negative y from
  // spreading its sign over x: (1, -1) gives 0x1FFFFFFFF.
  return std::hash<long long>()((static_cast<long long>(cell.x) << 32) ^ static_cast<unsigned>(cell.y));
}

CellPath PathFinder::FindPath(const IGridData& grid, Vec2i start, Vec2i end) {
  return FindPath(grid, start, end, MovementPatterns::Full(), true);
}

CellPath PathFinder::FindPath(const IGridData& grid, Vec2i start, Vec2i end, std::span<const Offset> movementPattern,
                              bool checkCost) {
  if (start == end) return {start};

  MinHeap open;
  open.Push({start, ManhattanDistance(start, end)});
  CostMap costSoFar;
  ParentMap cameFrom;
  std::optional<Vec2i> best;
  float bestDistance = kSettleDistance;

  while (open.HasNext()) {
    const Vec2i current = open.Pop().Position;
    // Straight-line distance, compared strictly: a cell diagonal to the goal, at 1.41, qualifies,
    // one at exactly 2 does not, and of equally near cells the first popped stays.
    if (const float distance = Distance(current, end); distance < bestDistance) {
      best = current;
      bestDistance = distance;
    }
    if (current == end) return ReconstructPath(grid, start, end, cameFrom);
    Step(grid, open, cameFrom, costSoFar, movementPattern, current, end, checkCost);
    // Settles only once nothing is left to expand, so the goal itself has had its chance. The
    // start is refused as a substitute, which leads to the search through walls instead.
    if (!open.HasNext() && best && *best != start) return ReconstructPath(grid, start, *best, cameFrom);
  }

  if (checkCost) {
    Log::MessageWarning("CAN'T FIND PATH WITH CHECK CHECK COST = TRUE");
    // Runs at most once, since the repeated search passes false. It takes all eight neighbours,
    // whatever pattern the caller gave.
    return FindPath(grid, start, end, MovementPatterns::Full(), false);
  }
  Log::MessageWarning("CAN'T FIND PATH WITH CHECK CHECK COST = false");
  return {end};
}

std::optional<CellPath> PathFinder::FindPath(const IGridData& grid, Vec2i start, Vec2i end,
                                             std::span<const Offset> movementPattern, int iterationLimit) {
  if (start == end) return CellPath{start};

  MinHeap open;
  open.Push({start, ManhattanDistance(start, end)});
  CostMap costSoFar;
  ParentMap cameFrom;
  // Counts pops, including the start and cells popped again. A neighbouring goal therefore needs a
  // limit of at least 2: one pop for the start and one for the goal.
  for (int popped = 0; open.HasNext() && popped < iterationLimit; ++popped) {
    const Vec2i current = open.Pop().Position;
    if (current == end) return ReconstructPath(grid, start, end, cameFrom);
    Step(grid, open, cameFrom, costSoFar, movementPattern, current, end, false);
  }
  return std::nullopt;
}

float PathFinder::ManhattanDistance(Vec2i p0, Vec2i p1) {
  return static_cast<float>(std::abs(p0.x - p1.x) + std::abs(p0.y - p1.y));
}

void PathFinder::Step(const IGridData& grid, MinHeap& open, ParentMap& cameFrom, CostMap& costSoFar,
                      std::span<const Offset> movementPattern, Vec2i current, Vec2i end, bool checkCost) {
  const float costHere = CostOf(costSoFar, current);
  for (const Offset offset : movementPattern) {
    const Vec2i next = current + offset;
    if (checkCost && grid.GetValue(next.x, next.y) >= kWall) continue;
    const float newCost = costHere + offset.Cost();
    // An equal cost does not replace the known one, so the parent found first stays.
    if (const auto known = costSoFar.find(next);
        known != costSoFar.end() && known->second > 0 && newCost >= known->second) {
      continue;
    }
    costSoFar[next] = newCost;
    cameFrom[next] = current;
    // A cell reached more cheaply is pushed again while its older entry remains; popping that one
    // later reads the improved cost from the map. From (0, 0) to (3, 0), the step to (1, 0) is
    // queued at 1 + 2 = 3.
    open.Push({next, newCost + ManhattanDistance(next, end)});
  }
}

CellPath PathFinder::ReconstructPath(const IGridData& grid, Vec2i start, Vec2i end, const ParentMap& cameFrom) {
  return CheckPath(grid, WalkBack(start, end, cameFrom));
}

CellPath PathFinder::CheckPath(const IGridData& gridData, const CellPath& path) {
  CellPath kept;
  for (size_t i = 0; i < path.size(); ++i) {
    const bool isLast = i + 1 == path.size();
    // Neighbours in the result need not touch. Costs 0, 60, 50, 70 keep the first and third cells:
    // 50 stops the search but stays in a path, and the last is dropped because others were kept.
    if (gridData.GetValue(path[i].x, path[i].y) < kLeftOut || (isLast && kept.empty())) kept.push_back(path[i]);
  }
  return kept;
}

CellPath PathFinder::PartiallyReconstructPath(const IGridData& /*grid*/, Vec2i /*start*/, Vec2i end,
                                              const ParentMap& /*cameFrom*/) {
  return {end};
}

std::vector<Step>& PathFinder::StepList() { return *gStepList; }

void PathFinder::MessageCurrent(Vec2i position, CellPath path) {
  StepList().push_back({StepType::Current, position, std::move(path)});
}

void PathFinder::MessageOpen(Vec2i position) { StepList().push_back({StepType::Open, position, {}}); }

void PathFinder::MessageClose(Vec2i position) { StepList().push_back({StepType::Close, position, {}}); }

}  // namespace ember
