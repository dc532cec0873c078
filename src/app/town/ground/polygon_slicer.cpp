/*
 * Stores outlines as loose edges with signed steps and cuts their inside into slabs.
 * `TrapezoidsIn` takes the heights from `LevelsIn`, then asks `EdgesAt` halfway between two of
 * them which edges bound the inside, and joins these in pairs. Holes have to be added before
 * `Band` is called, as it copies the edges present at that moment.
 */
#include "app/town/ground/polygon_slicer.h"

#include <algorithm>
#include <iterator>

namespace ember {

// The outline must not be empty, as its last point starts the bounds. Holes do not change them.
PolygonSlicer::PolygonSlicer(std::span<const Vec2> outline) : _bounds{outline.back(), outline.back()} {
  for (const Vec2& point : outline) _bounds = {glm::min(_bounds.min, point), glm::max(_bounds.max, point)};
  AddEdges(outline, 1);
}

void PolygonSlicer::AddEdges(std::span<const Vec2> outline, int sign) {
  Vec2 previous = outline.back();
  for (const Vec2& point : outline) {
    // In a counter-clockwise outline the left sides run down and get +1, the right sides run up
    // and get -1. A hole's sign swaps the two.
    _edges.push_back(point.y < previous.y ? Edge{point, previous, sign} : Edge{previous, point, -sign});
    previous = point;
  }
}

PolygonSlicer PolygonSlicer::Band(float bottom, float top) const {
  PolygonSlicer band;
  band._bounds = _bounds;
  // The test by which `LevelsIn` passes over an edge, so that the band finds the same levels and crossings.
  std::ranges::copy_if(_edges, std::back_inserter(band._edges),
                       [&](const Edge& edge) { return edge.high.y >= bottom && edge.low.y <= top; });
  return band;
}

std::vector<Vec2> PolygonSlicer::TrapezoidsIn(const Rect& window) const {
  std::vector<Vec2> corners;
  const std::vector<float> levels = LevelsIn(window);
  for (std::size_t level = 1; level < levels.size(); ++level) {
    const float bottom = levels[level - 1];
    const float top = levels[level];
    // Halfway up, the order of the edges is not blurred by corners they share at a level.
    const float middle = (bottom + top) / 2;
    const auto cornerOn = [&](const Edge& edge, float y) {
      // An edge beside the window may end between the levels, so only its side counts.
      const float x = edge.XAt(middle);
      const bool isBeside = x <= window.min.x || x >= window.max.x;
      return Vec2(std::clamp(isBeside ? x : edge.XAt(y), window.min.x, window.max.x), y);
    };

    const std::vector<Edge> edges = EdgesAt(middle);
    // Bounding edges alternate between entering and leaving the inside, so each pair encloses one
    // trapezoid.
    for (std::size_t index = 1; index < edges.size(); index += 2) {
      const Edge& left = edges[index - 1];
      const Edge& right = edges[index];
      if (right.XAt(middle) <= window.min.x || left.XAt(middle) >= window.max.x) continue;
      corners.insert(corners.end(),
                     {cornerOn(left, bottom), cornerOn(right, bottom), cornerOn(right, top), cornerOn(left, top)});
    }
  }
  return corners;
}

std::vector<float> PolygonSlicer::LevelsIn(const Rect& window) const {
  std::vector<float> levels{window.min.y, window.max.y};
  const auto add = [&](float y) {
    if (y > window.min.y && y < window.max.y) levels.push_back(y);
  };
  for (const auto& [low, high, step] : _edges) {
    if (high.y < window.min.y || low.y > window.max.y) continue;
    for (const Vec2& end : {low, high}) {
      if (end.x >= window.min.x && end.x <= window.max.x) add(end.y);
    }
    for (const float side : {window.min.x, window.max.x}) {
      // The ends lie on different sides, so the division is never by zero. An edge from (0, 0) to
      // (4, 2) meets the side x = 1 at height 0.5.
      if ((low.x < side) != (high.x < side)) add(low.y + (high.y - low.y) * (side - low.x) / (high.x - low.x));
    }
  }
  std::ranges::sort(levels);
  // Neighbouring edges both add their shared corner; a level kept twice would give trapezoids
  // without height.
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return levels;
}

std::vector<PolygonSlicer::Edge> PolygonSlicer::EdgesAt(float y) const {
  std::vector<Edge> crossing;
  for (const Edge& edge : _edges) {
    // Leaving out the upper end counts a corner between two rising edges once, and drops level
    // edges, for which `XAt` would divide by zero.
    if (edge.low.y <= y && y < edge.high.y) crossing.push_back(edge);
  }
  std::ranges::stable_sort(crossing, {}, [y](const Edge& edge) { return edge.XAt(y); });

  std::vector<Edge> bounding;
  int depth = 0;
  for (const Edge& edge : crossing) {
    // Two overlapping holes inside a polygon give the steps 1, -1, -1, 1, 1, -1 and the depths 1,
    // 0, -1, 0, 1, 0: only the first two and last two edges are kept.
    if ((depth > 0) != (depth + edge.step > 0)) bounding.push_back(edge);
    depth += edge.step;
  }
  return bounding;
}

}  // namespace ember
