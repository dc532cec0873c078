/*
 * Works out how the half and quarter size copies of a texture lie side by side in a texture of
 * their own, with clear gaps around them.
 */
#include "platform/renderer.h"

namespace ember {

bool HasReducedCopies(const TextureLayout& layout) {
  return layout.holdsOnlyCopies && layout.format == TexelFormat::Rgba &&
         layout.size % (1 << kMostReductions) == Vec2i(0);
}

Vec2i OnlyCopyCorner(Vec2i size, int reduction) {
  return reduction == 1 ? Vec2i(0, kReducedCopyGap) : Vec2i(size.x / 2 + kReducedCopyGap, kReducedCopyGap);
}

Vec2i OnlyCopiesSize(Vec2i size) {
  // For a size of 64 by 64 the quarter copy runs from (36, 4) to (52, 20), so the result is 56
  // wide and 4 + 32 = 36 high.
  const Vec2i quarterEnd = OnlyCopyCorner(size, kMostReductions) + size / (1 << kMostReductions);
  return {quarterEnd.x + kReducedCopyGap, OnlyCopyCorner(size, 1).y + size.y / 2};
}

Rect OnlyCopyArea(Vec2i size, int reduction) {
  const Vec2 whole(OnlyCopiesSize(size));
  const Vec2 corner(OnlyCopyCorner(size, reduction));
  return {corner / whole, (corner + Vec2(size / (1 << reduction))) / whole};
}

}  // namespace ember
