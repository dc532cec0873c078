/*
 * Works out which whole pixels a rectangle fills, and cuts a screen into rectangles by what covers
 * it. `CutBySolidAround` clips its input to the screen, takes the sides as grid lines, marks the
 * cells and has `MergeCells` join like cells again. The output lists are cleared on the way, so
 * nothing they held before is kept.
 */
#include "engine/graphics/solid_parts.h"

#include <algorithm>
#include <cmath>

namespace ember {
namespace {

/// Far more than the driver's rounding of a corner, which is to a 256th of a pixel, and far less than a pixel.
constexpr float kFillMargin = 1.0f / 64;

/// The sorted edges of the cells, without repeats.
std::vector<float> Edges(std::vector<float> edges) {
  std::ranges::sort(edges);
  // `std::unique` drops only neighbouring repeats, so the sort has to come first.
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

// Finds the exact edge without a tolerance, because the values looked up are the ones that were
// put into `edges`.
int IndexOf(const std::vector<float>& edges, float edge) {
  return static_cast<int>(std::ranges::lower_bound(edges, edge) - edges.begin());
}

}  // namespace

// A pixel is filled when its centre lies inside: the first column whose centre lies past `min.x`, up to the last whose
// centre lies before `max.x`.
Rect FilledPixels(const Rect& bounds) {
  // Sides at 10.2 and 13.7 give floor(9.716) + 1 = 10 and ceil(13.184) = 14, hence columns 10 to
  // 13.
  const Vec2 first = glm::floor(bounds.min - 0.5f + kFillMargin) + 1.0f;
  const Vec2 end = glm::ceil(bounds.max - 0.5f - kFillMargin);
  // A sliver around a centre, say from 10.49 to 10.51, gives 11 and 10; the maximum makes that
  // empty rather than inverted.
  return {first, glm::max(first, end)};
}

void MergeCells(int columns, int rows, std::span<const std::uint8_t> isSet,
                const std::function<Vec2(int column, int row)>& corner, std::vector<Rect>& set,
                std::vector<Rect>& unset) {
  set.clear();
  unset.clear();
  struct Run {
    int first = 0;
    int end = 0;
    int bottom = 0;
    bool isSet = false;
  };
  std::vector<Run> open;
  std::vector<Run> next;
  const auto close = [&](const Run& run, int top) {
    (run.isSet ? set : unset).push_back({corner(run.first, run.bottom), corner(run.end, top)});
  };
  const auto at = [&](int row, int column) { return isSet[(static_cast<std::size_t>(row) * columns) + column] != 0; };
  for (int row = 0; row < rows; ++row) {
    next.clear();
    for (int column = 0; column < columns;) {
      const bool isRunSet = at(row, column);
      const int first = column;
      while (column < columns && at(row, column) == isRunSet) ++column;
      // A run keeps its bottom only when the row below has one with the same ends and kind. With
      // 110 below 111, nothing matches: both lower runs close at row 1 and a new one starts there.
      const auto same = std::ranges::find_if(
          open, [&](const Run& run) { return run.first == first && run.end == column && run.isSet == isRunSet; });
      next.push_back({first, column, same != open.end() ? same->bottom : row, isRunSet});
      // Real runs end at 1 or more, so -1 marks a run that lives on in `next` and must not be
      // closed below.
      if (same != open.end()) same->end = -1;
    }
    for (const Run& run : open) {
      if (run.end >= 0) close(run, row);
    }
    std::swap(open, next);
  }
  for (const Run& run : open) close(run, rows);
}

void CutBySolid(const Rect& screen, std::span<const Rect> filled, std::vector<Rect>& solid, std::vector<Rect>& rest) {
  CutBySolidAround(screen, filled, {}, solid, rest);
}

// The screen is cut into cells along the sides of all the rectangles, each cell solid, a hole or neither.
void CutBySolidAround(const Rect& screen, std::span<const Rect> filled, std::span<const Rect> holes,
                      std::vector<Rect>& solid, std::vector<Rect>& rest) {
  // A hole must have the higher number: the larger kind wins in a cell, so holes cut through solid
  // parts in whatever order they come.
  constexpr std::uint8_t kSolid = 1;
  constexpr std::uint8_t kHole = 2;
  std::vector<std::pair<Rect, std::uint8_t>> inside;
  std::vector<float> xs{screen.min.x, screen.max.x};
  std::vector<float> ys{screen.min.y, screen.max.y};
  const auto add = [&](const Rect& rect, std::uint8_t kind) {
    const Rect part{glm::max(rect.min, screen.min), glm::min(rect.max, screen.max)};
    if (part.Size().x <= 0 || part.Size().y <= 0) return;
    inside.emplace_back(part, kind);
    xs.insert(xs.end(), {part.min.x, part.max.x});
    ys.insert(ys.end(), {part.min.y, part.max.y});
  };
  for (const Rect& rect : filled) add(rect, kSolid);
  for (const Rect& rect : holes) add(rect, kHole);
  xs = Edges(std::move(xs));
  ys = Edges(std::move(ys));
  const int columns = static_cast<int>(xs.size()) - 1;
  const int rows = static_cast<int>(ys.size()) - 1;
  std::vector<std::uint8_t> kinds(static_cast<std::size_t>(columns * rows), 0);
  for (const auto& [part, kind] : inside) {
    const int firstColumn = IndexOf(xs, part.min.x);
    const int endColumn = IndexOf(xs, part.max.x);
    for (int row = IndexOf(ys, part.min.y); row < IndexOf(ys, part.max.y); ++row) {
      for (auto cell = kinds.begin() + row * columns + firstColumn; cell != kinds.begin() + row * columns + endColumn;
           ++cell) {
        *cell = std::max(*cell, kind);
      }
    }
  }
  const auto corner = [&](int column, int row) { return Vec2(xs[column], ys[row]); };
  // Without holes the kinds are only 0 and 1, so one pass yields both lists.
  if (holes.empty()) return MergeCells(columns, rows, kinds, corner, solid, rest);
  std::vector<Rect> others;
  std::vector<std::uint8_t> isKind(kinds.size());
  std::ranges::transform(kinds, isKind.begin(), [](std::uint8_t kind) { return kind == kSolid ? 1 : 0; });
  MergeCells(columns, rows, isKind, corner, solid, others);
  // Hole cells count as unset in both passes, so they end up only in `others`, which is dropped.
  std::ranges::transform(kinds, isKind.begin(), [](std::uint8_t kind) { return kind == 0 ? 1 : 0; });
  MergeCells(columns, rows, isKind, corner, rest, others);
}

}  // namespace ember
