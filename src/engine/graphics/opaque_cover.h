/// The parts of the screen that opaque rectangles drawn later will cover, kept while a picture's polygons are looked at
/// from the last to the first: what lies wholly inside one of them need not be drawn at all.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/math.h"

namespace ember {

class OpaqueCover final {
 public:
  void Clear() { _count = 0; }

  /// An opaque rectangle, with `bounds` the area that it fills. Only the whole pixels inside it are taken, and only
  /// the largest rectangles are kept.
  void Add(const Rect& bounds);
  /// Whether a polygon within `bounds` is hidden by one rectangle.
  bool Hides(const Rect& bounds) const;
  /// The largest rectangle that overlaps `bounds`, or null.
  const Rect* Overlapping(const Rect& bounds) const;

 private:
  static constexpr std::size_t kMostRectangles = 8;

  std::array<Rect, kMostRectangles> _rects;
  std::size_t _count = 0;
};

}  // namespace ember
