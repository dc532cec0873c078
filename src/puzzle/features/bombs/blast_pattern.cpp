/*
 * Works out on grid positions which cells a square blast or a set of lines reaches, and paces the
 * hits on the resulting list. GrowLines and FindLineStoppers share one scheme: the running
 * directions advance together by distance, ask a LineBoardView about each cell, and drop out one
 * by one. The list from GrowLines carries step numbers, which HitStepByStep turns into waits.
 */
#include "puzzle/features/bombs/blast_pattern.h"

#include <algorithm>
#include <array>

#include "puzzle/board/match3_root.h"

namespace ember {
namespace {

/// The directions still running, by the value of their side.
class RunningSides final {
 public:
  explicit RunningSides(const std::vector<Side>& sides) {
    for (const Side side : sides) {
      // Null is no direction and is left out; a side given twice just sets the same flag again.
      if (side != Side::Null) _running[Index(side)] = true;
    }
  }

  bool Any() const {
    return std::ranges::any_of(_running, [](bool running) { return running; });
  }
  bool IsRunning(Side side) const { return _running[Index(side)]; }
  void Stop(Side side) { _running[Index(side)] = false; }

 private:
  static std::size_t Index(Side side) { return static_cast<std::size_t>(side); }

  std::array<bool, SideExtension::AllSides.size()> _running{};
};

Vec2i Step(Vec2i origin, Side side, int distance) { return origin + SideExtension::ToVector2Int(side) * distance; }

class HitList final {
 public:
  explicit HitList(Vec2i origin) { _hits.push_back({origin, 0}); }

  void AddOnce(Vec2i cell, int order) {
    // The first listing wins: a cell added at order 1 keeps that order when another line meets it
    // at 2.
    const bool isListed = std::ranges::any_of(_hits, [cell](const LineHit& hit) { return hit.cell == cell; });
    if (!isListed) _hits.push_back({cell, order});
  }

  std::vector<LineHit> Take() { return std::move(_hits); }

 private:
  std::vector<LineHit> _hits;
};

/// The cells beside `cell` that a line widened by `offset` takes along, first on the clockwise side.
void AddWidening(HitList& hits, Vec2i cell, Side side, int offset, int order, const LineBoardView& board) {
  for (int k = 1; k <= offset; ++k) {
    // Two places along the eight sides make a quarter turn, so a line to the right is widened
    // upwards and downwards.
    for (const int turn : {-2, 2}) {
      const Vec2i beside = Step(cell, SideExtension::RotateSide(side, turn), k);
      if (board.IsOnGrid(beside)) hits.AddOnce(beside, order);
    }
  }
}

}  // namespace

std::vector<Vec2i> AreaBlastReach(Vec2i center, int radius) {
  std::vector<Vec2i> reach;
  for (int dx = -radius; dx <= radius; ++dx) {
    for (int dy = -radius; dy <= radius; ++dy) {
      const bool isCenter = dx == 0 && dy == 0;
      // Radius 1 leaves 9 - 1 - 4 = 4 cells, the straight neighbours; radius 0 leaves none.
      const bool isCorner = std::abs(dx) == radius && std::abs(dy) == radius;
      if (!isCenter && !isCorner) reach.push_back(center + Vec2i(dx, dy));
    }
  }
  return reach;
}

std::vector<LineHit> GrowLines(Vec2i origin, const std::vector<Side>& sides, int offset, LineBoardView& board) {
  RunningSides running(sides);
  HitList hits(origin);
  // The loop relies on IsInArea turning false at some distance; in an endless area a line without
  // a stopper would never end.
  for (int distance = 1; running.Any(); ++distance) {
    // A stopper ends its line and begins the pass over again, so that the others see the same distance anew.
    bool isRestarted = true;
    while (isRestarted) {
      isRestarted = false;
      for (const Side side : SideExtension::AllSides) {
        if (!running.IsRunning(side)) continue;
        const Vec2i cell = Step(origin, side, distance);
        if (!board.IsInArea(cell)) {
          running.Stop(side);
          continue;
        }
        if (!board.IsActiveCell(cell)) continue;  // a hole: the line goes on over it
        // After a restart, sides handled earlier in the pass report the same cell again. OnReached
        // can therefore run more than once for a cell, while AddOnce still lists it once.
        board.OnReached(cell);
        hits.AddOnce(cell, distance);
        AddWidening(hits, cell, side, offset, distance, board);
        if (board.IsStopper(cell)) {
          running.Stop(side);
          isRestarted = true;
          break;
        }
      }
    }
  }
  return hits.Take();
}

// The list and the callback are taken by value, so the routine owns them across its waits. If
// every hit lands, orders 0, 1, 1, 2, 2 run as 0 and 1, wait, 1 and 2, wait, 2.
Routine HitStepByStep(std::vector<LineHit> hits, float stepSeconds, std::function<bool(const LineHit&)> hit) {
  int current = hits.empty() ? 0 : hits.front().order;
  for (const LineHit& cell : hits) {
    if (!hit(cell)) continue;
    if (cell.order == current) continue;
    current = cell.order;
    co_await Match3Root::WaitForSecondsAsFixedFrames(stepSeconds);
  }
}

int LineReach(Vec2i origin, Side side, const LineBoardView& board) {
  int reach = 0;
  for (int distance = 1; board.IsInArea(Step(origin, side, distance)); ++distance) {
    // The loop does not stop at a hole: with active cells at 1 and 3 and a hole at 2, the reach is
    // 3.
    if (board.IsActiveCell(Step(origin, side, distance))) reach = distance;
  }
  return reach;
}

float LineLength(Side side, int reach) {
  constexpr float kToCellEdge = 0.5f;
  // A reach of 3 gives 3.5 cells on a straight line and about 4.95 on a diagonal, whose step is
  // the square root of 2 long.
  return glm::length(Vec2(SideExtension::ToVector2Int(side))) * (static_cast<float>(reach) + kToCellEdge);
}

std::vector<LineStopper> FindLineStoppers(Vec2i origin, const std::vector<Side>& sides, const LineBoardView& board) {
  RunningSides running(sides);
  std::vector<LineStopper> stoppers;
  // Starts at 0, unlike GrowLines, so a stopper on the origin itself ends every requested line
  // there.
  for (int distance = 0; running.Any(); ++distance) {
    bool isRestarted = true;
    while (isRestarted) {
      isRestarted = false;
      for (const Side side : SideExtension::AllSides) {
        if (!running.IsRunning(side)) continue;
        const Vec2i cell = Step(origin, side, distance);
        if (!board.IsInArea(cell)) {
          running.Stop(side);
        } else if (board.IsActiveCell(cell) && board.IsStopper(cell)) {
          stoppers.push_back({side, cell});
          running.Stop(side);
          isRestarted = true;
          break;
        }
      }
    }
  }
  return stoppers;
}

}  // namespace ember
