/// Cuts any polygon into trapezoids with level tops and bottoms. An outline inside another makes a hole.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace ember {

class PolygonSlicer final {
 public:
  void AddOutline(std::span<const Vec2> outline);

  const Rect& Bounds() const { return _bounds; }
  /// Four corners each, which together cover just what lies inside both the polygon and `window`.
  std::vector<Vec2> TrapezoidsIn(const Rect& window) const;

 private:
  struct Edge {
    Vec2 low;
    Vec2 high;

    float XAt(float y) const { return low.x + (high.x - low.x) * (y - low.y) / (high.y - low.y); }
  };

  /// The heights between which no edge begins, ends, enters or leaves within the window.
  std::vector<float> LevelsIn(const Rect& window) const;
  /// From left to right.
  std::vector<Edge> EdgesAt(float y) const;

  std::vector<Edge> _edges;
  Rect _bounds;
};

}  // namespace ember
