#include "platform/renderer.h"

#include <algorithm>

namespace ember {

bool HasReducedCopies(const TextureLayout& layout) {
  return layout.isReducible && layout.format == TexelFormat::Rgba && layout.size % (1 << kMostReductions) == Vec2i(0);
}

Vec2i ReducedCopyCorner(Vec2i size, int reduction) {
  if (reduction == 0) return {0, 0};
  const int row = size.y + kReducedCopyGap;
  return reduction == 1 ? Vec2i(0, row) : Vec2i(size.x / 2 + kReducedCopyGap, row);
}

Vec2i WithReducedCopies(Vec2i size) {
  const Vec2i quarter = ReducedCopyCorner(size, kMostReductions) + size / (1 << kMostReductions);
  return {std::max(size.x, quarter.x), ReducedCopyCorner(size, 1).y + size.y / 2};
}

Rect ReducedCopyArea(Vec2i size, int reduction) {
  const Vec2 whole(WithReducedCopies(size));
  const Vec2 corner(ReducedCopyCorner(size, reduction));
  return {corner / whole, (corner + Vec2(size / (1 << reduction))) / whole};
}

Vec2i OnlyCopyCorner(Vec2i size, int reduction) { return ReducedCopyCorner(size, reduction) - Vec2i(0, size.y); }

Vec2i OnlyCopiesSize(Vec2i size) {
  const Vec2i quarterEnd = OnlyCopyCorner(size, kMostReductions) + size / (1 << kMostReductions);
  return {quarterEnd.x + kReducedCopyGap, OnlyCopyCorner(size, 1).y + size.y / 2};
}

Rect OnlyCopyArea(Vec2i size, int reduction) {
  const Vec2 whole(OnlyCopiesSize(size));
  const Vec2 corner(OnlyCopyCorner(size, reduction));
  return {corner / whole, (corner + Vec2(size / (1 << reduction))) / whole};
}

}  // namespace ember
