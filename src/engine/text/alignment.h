/// Where something sits in a box that it does not fill.
#pragma once

#include "engine/core/math.h"

namespace ember {

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The shares of the spare room that go to the left of it and above it.
inline Vec2 LeadingShare(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  return Vec2(Vec2i(index % 3, index / 3)) * 0.5f;
}

}  // namespace ember
