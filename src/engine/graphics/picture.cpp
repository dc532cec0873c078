/*
 * Copies a sprite's texels out of its atlas page into a picture of its own, with straight alpha
 * and the top row first, which can then be read by point or encoded as PNG.
 */
#include "engine/graphics/picture.h"

#include <stb_image_write.h>

#include "engine/core/error.h"
#include "engine/graphics/atlas.h"

namespace ember {
namespace {

constexpr int kChannels = 4;

void AppendStraight(std::vector<std::uint8_t>& rgba, const char* premultiplied) {
  const int alpha = static_cast<std::uint8_t>(premultiplied[3]);
  for (int channel = 0; channel < 3; ++channel) {
    const int value = static_cast<std::uint8_t>(premultiplied[channel]);
    // Division rounds down: 64 at alpha 128 gives 127. The cap holds a channel that exceeds its
    // alpha, and clear texels become black rather than divide by zero.
    rgba.push_back(alpha == 0 ? 0 : std::min(255, value * 255 / alpha));
  }
  rgba.push_back(alpha);
}

}  // namespace

std::array<std::uint8_t, 4> Picture::At(Vec2i point) const {
  if (!Rect{{0, 0}, size}.Contains(point)) throw EngineError("the point is outside the picture");
  // Points count up from the bottom row: in a picture 10 high, y = 0 reads stored row 9.
  const std::uint8_t* pixel = &rgba[((size.y - 1 - point.y) * size.x + point.x) * kChannels];
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

std::string EncodePng(const Picture& picture) {
  std::string bytes;
  const auto append = [](void* target, void* data, int length) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(data), length);
  };
  // A stride of 0 tells stb that the rows are tightly packed.
  if (!stbi_write_png_to_func(append, &bytes, picture.size.x, picture.size.y, kChannels, picture.rgba.data(), 0)) {
    throw EngineError("the picture could not be encoded");
  }
  return bytes;
}

Picture PictureOf(const SpriteRef& sprite) {
  const std::string texels = sprite->page->ReadTexels();
  const Vec2i pageSize = sprite->page->Size();
  // The sprite's upper left corner has the smallest row. Rounding keeps float error from losing a
  // texel.
  const Vec2i first(glm::round(sprite->uv.At({0, 1}) * Vec2(pageSize)));
  const Vec2i end(glm::round(sprite->uv.At({1, 0}) * Vec2(pageSize)));

  Picture picture{.size = end - first};
  for (int y = first.y; y < end.y; ++y) {
    for (int x = first.x; x < end.x; ++x) AppendStraight(picture.rgba, &texels.at((y * pageSize.x + x) * kChannels));
  }
  return picture;
}

}  // namespace ember
