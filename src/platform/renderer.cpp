#include "platform/renderer.h"

namespace ember {

bool HasReducedCopies(const TextureLayout& layout) {
  return layout.isReducible && layout.format == TexelFormat::Rgba && layout.size % (1 << kMostReductions) == Vec2i(0);
}

int ReducedCopyRow(Vec2i size, int reduction) {
  int row = 0;
  for (int halved = 0; halved < reduction; ++halved) row += size.y / (1 << halved) + kReducedCopyGap;
  return row;
}

Vec2i WithReducedCopies(Vec2i size) {
  return {size.x, ReducedCopyRow(size, kMostReductions) + size.y / (1 << kMostReductions)};
}

Rect ReducedCopyArea(Vec2i size, int reduction) {
  const Vec2 whole(WithReducedCopies(size));
  const Vec2 corner(0, static_cast<float>(ReducedCopyRow(size, reduction)));
  return {corner / whole, (corner + Vec2(size / (1 << reduction))) / whole};
}

}  // namespace ember
