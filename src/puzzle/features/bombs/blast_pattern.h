/// Where explosions reach, worked out on cell positions alone so that the shapes can be read and tested apart from the
/// board. The bombs turn these positions into cells and hit them.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "puzzle/board/grid/side.h"

namespace ember {

/// The square of `radius` around `center` less its four corners and the centre itself, in columns from left to right
/// and each column from the bottom up. With radius 2 that is 20 positions.
std::vector<Vec2i> AreaBlastReach(Vec2i center, int radius);

/// What a growing line asks of the board.
class LineBoardView {
 public:
  virtual ~LineBoardView() = default;

  /// Inside the part of the board that is in play; a line ends where it leaves it.
  virtual bool IsInArea(Vec2i cell) const = 0;
  virtual bool IsActiveCell(Vec2i cell) const = 0;
  /// Anywhere on the whole grid, in play or not.
  virtual bool IsOnGrid(Vec2i cell) const = 0;
  /// A line ends just after a cell like this, which it still hits.
  virtual bool IsStopper(Vec2i cell) const = 0;
  /// The line has reached an active cell.
  virtual void OnReached(Vec2i /*cell*/) {}
};

struct LineHit {
  Vec2i cell{0, 0};
  /// How many steps from the bomb the line was when it reached the cell; the bomb's own cell is 0.
  int order = 0;
};

/// Grows a line in each of `sides` from `origin`, one cell a step, and lists the cells reached in the order they are
/// to be hit: the bomb's own cell first, then step by step, and within a step the directions in the order of
/// `SideExtension::AllSides`. With `offset` above 0 every line is that many cells wider on either side; those side
/// cells come from the whole grid and never stop a line. A cell is listed once, at the step that first reached it.
std::vector<LineHit> GrowLines(Vec2i origin, const std::vector<Side>& sides, int offset, LineBoardView& board);

/// Hits the cells of `hits` in their order, a step at a time: the bomb's own cell and the first cell of the next step
/// at once, then, after each wait of `stepSeconds`, the rest of that step and the first cell of the one after. `hit`
/// answers whether it hit the cell; a cell that it passes over starts no wait, even when it opens a new step.
Routine HitStepByStep(std::vector<LineHit> hits, float stepSeconds, std::function<bool(const LineHit&)> hit);

struct LineStopper {
  Side side = Side::Null;
  Vec2i cell{0, 0};
};

/// How far the line from `origin` towards `side` runs over the board before it leaves the area: the number of steps to
/// the last active cell on its way, holes passed over; 0 when there is none.
int LineReach(Vec2i origin, Side side, const LineBoardView& board);

/// The length in cells of a line that runs `reach` steps towards `side`: from the middle of its first cell to the far
/// edge of its last, or to its far corner on a diagonal.
float LineLength(Side side, int reach);

/// For each of `sides`, the stopper at which its line would end, if it meets one before it leaves the area.
std::vector<LineStopper> FindLineStoppers(Vec2i origin, const std::vector<Side>& sides, const LineBoardView& board);

}  // namespace ember
