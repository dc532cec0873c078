/*
 * Collects a few large rectangles of whole pixels and tests areas against them one at a time.
 * Forgetting a rectangle only means that less is found hidden, so the set can stay small and fixed
 * in size.
 */
#include "engine/graphics/opaque_cover.h"

#include <cmath>

namespace ember {
namespace {

/// Smaller ones hide too little to be worth the looking.
constexpr float kLeastSide = 64;

float AreaOf(const Rect& rect) { return rect.Size().x * rect.Size().y; }

bool IsInside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

}  // namespace

void OpaqueCover::Add(const Rect& bounds) {
  // A pixel is filled when its centre lies inside, so the whole pixels are surely filled.
  const Rect rect{glm::ceil(bounds.min), glm::floor(bounds.max)};
  // Measured after the rounding: from 0.5 to 64.5 leaves 1 to 64, a side of 63, which is dropped.
  if (rect.Size().x < kLeastSide || rect.Size().y < kLeastSide) return;
  for (std::size_t index = 0; index < _count; ++index) {
    if (IsInside(rect, _rects[index])) return;
  }
  if (_count < kMostRectangles) {
    _rects[_count++] = rect;
    return;
  }
  // With the array full, the new rectangle replaces the smallest, and only if it is larger.
  std::size_t smallest = 0;
  for (std::size_t index = 1; index < _count; ++index) {
    if (AreaOf(_rects[index]) < AreaOf(_rects[smallest])) smallest = index;
  }
  if (AreaOf(_rects[smallest]) < AreaOf(rect)) _rects[smallest] = rect;
}

// An area covered only by two rectangles together does not count as hidden.
bool OpaqueCover::Hides(const Rect& bounds) const {
  for (std::size_t index = 0; index < _count; ++index) {
    if (IsInside(bounds, _rects[index])) return true;
  }
  return false;
}

// The pointer leads into `_rects`, so a later `Add` may overwrite what it shows.
const Rect* OpaqueCover::Overlapping(const Rect& bounds) const {
  const Rect* largest = nullptr;
  for (std::size_t index = 0; index < _count; ++index) {
    if (_rects[index].Overlaps(bounds) && (!largest || AreaOf(_rects[index]) > AreaOf(*largest))) {
      largest = &_rects[index];
    }
  }
  return largest;
}

}  // namespace ember
