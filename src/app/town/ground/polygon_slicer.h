/// Cuts any polygon into trapezoids with level tops and bottoms.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace ember {

class PolygonSlicer final {
 public:
  /// Outlines run counter-clockwise.
  explicit PolygonSlicer(std::span<const Vec2> outline);

  /// Holes may overlap each other and the polygon's edge.
  void AddHole(std::span<const Vec2> outline) { AddEdges(outline, -1); }

  const Rect& Bounds() const { return _bounds; }
  /// The same shape for windows between the heights `bottom` and `top`, which it cuts as this one does, only faster:
  /// it leaves out the edges that lie wholly above or below.
  PolygonSlicer Band(float bottom, float top) const;
  /// Four corners each, which together cover just what lies inside both the polygon and `window`.
  std::vector<Vec2> TrapezoidsIn(const Rect& window) const;

 private:
  struct Edge {
    Vec2 low;
    Vec2 high;
    /// Added up from the left, these are positive inside.
    int step;

    float XAt(float y) const { return low.x + (high.x - low.x) * (y - low.y) / (high.y - low.y); }
  };

  PolygonSlicer() = default;

  void AddEdges(std::span<const Vec2> outline, int sign);
  /// The heights between which no edge begins, ends, enters or leaves within the window. Where two outlines cross,
  /// the cut is only as exact as their edges are short.
  std::vector<float> LevelsIn(const Rect& window) const;
  /// Those that bound the inside, from left to right.
  std::vector<Edge> EdgesAt(float y) const;

  std::vector<Edge> _edges;
  Rect _bounds;
};

}  // namespace ember
