/// Pixels in memory: a screenshot or an icon.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ember {

class SpriteRef;

struct Picture {
  Vec2i size{0, 0};
  /// Four bytes a pixel with straight alpha, top row first.
  std::vector<std::uint8_t> rgba;

  /// The pixel at the display's coordinates, which count from the lower left corner.
  std::array<std::uint8_t, 4> At(Vec2i point) const;
};

/// The bytes of a PNG file.
std::string EncodePng(const Picture& picture);

/// The texels of a sprite, read from its page's file.
Picture PictureOf(const SpriteRef& sprite);

}  // namespace ember
