#include "platform/desktop/gl_textures.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace ember {
namespace {

/// From an extension of the driver's: textures that hold blue, green, red and alpha in this order.
constexpr GLenum kBgra = 0x80E1;

}  // namespace

// Two texels side by side are read as one word, and each channel is spread to sixteen bits of its own, so that four
// texels add up without one channel carrying into the next: a quarter of the work of adding them a byte at a time.
std::vector<std::uint8_t> Halved(Vec2i size, std::span<const std::uint8_t> texels) {
  static_assert(std::endian::native == std::endian::little, "texels are read as words, lowest byte first");
  constexpr std::uint64_t kEveryOtherByte = 0x00ff00ff00ff00ffULL;
  constexpr std::uint64_t kHalfOfFour = 0x0002000200020002ULL;
  constexpr std::uint64_t kTwoChannels = 0x00ff00ffULL;
  constexpr std::size_t kChannels = BytesPerTexel(TexelFormat::Rgba);
  const Vec2i half = size / 2;
  std::vector<std::uint8_t> result(std::size_t{kChannels} * half.x * half.y);
  // Red and blue of both texels, or green and alpha, summed over the two rows, then over the two texels.
  const auto mean = [&](std::uint64_t upper, std::uint64_t lower) {
    const std::uint64_t sums = upper + lower;
    return (sums + (sums >> 32) + kHalfOfFour) >> 2 & kTwoChannels;
  };
  for (int y = 0; y < half.y; ++y) {
    const std::uint8_t* upper = &texels[std::size_t{kChannels} * 2 * y * size.x];
    const std::uint8_t* lower = upper + std::size_t{kChannels} * size.x;
    std::uint8_t* target = &result[std::size_t{kChannels} * y * half.x];
    for (int x = 0; x < half.x; ++x) {
      std::uint64_t above = 0;
      std::uint64_t below = 0;
      std::memcpy(&above, upper + 2 * kChannels * x, sizeof above);
      std::memcpy(&below, lower + 2 * kChannels * x, sizeof below);
      const std::uint64_t redBlue = mean(above & kEveryOtherByte, below & kEveryOtherByte);
      const std::uint64_t greenAlpha = mean(above >> 8 & kEveryOtherByte, below >> 8 & kEveryOtherByte);
      const auto texel = static_cast<std::uint32_t>(redBlue | greenAlpha << 8);
      std::memcpy(target + kChannels * x, &texel, sizeof texel);
    }
  }
  return result;
}

bool IsOffered(std::string_view extension) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint at = 0; at < count; ++at) {
    if (reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, at)) == extension) return true;
  }
  return false;
}

void LetGoOfSampling(GLuint name) {
  // A new highest level makes the driver drop this context's ways of sampling the texture there and then; no page has
  // more than one level, so nothing that it samples changes.
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // A unit that still holds it, as the one of a page's copies may long after its last draw, would keep it alive here.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

GLenum PixelFormat(TexelFormat format) { return format == TexelFormat::Rgba ? GL_RGBA : GL_RED; }

void StoreTexture(GLuint name, Vec2i size, TexelFormat format) {
  glBindTexture(GL_TEXTURE_2D, name);
  glTexStorage2D(GL_TEXTURE_2D, 1, format == TexelFormat::Rgba ? GL_RGBA8 : GL_R8, size.x, size.y);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (format != TexelFormat::Rgba) {
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
      glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
  }
}

/// Clears what the bound texture, which holds only the half and quarter size copies of a picture of `size`, holds
/// besides them: the gaps around them and the corner that neither fills. The copies themselves are written with the
/// rows that they are made of, and nothing samples them before.
void ClearAroundCopies(Vec2i size) {
  constexpr int kChannels = BytesPerTexel(TexelFormat::Rgba);
  constexpr int kRowsCleared = 64;
  const Vec2i whole = OnlyCopiesSize(size);
  const Vec2i half = OnlyCopyCorner(size, 1);
  const Vec2i quarter = OnlyCopyCorner(size, kMostReductions);
  const Vec2i quarterEnd = quarter + size / (1 << kMostReductions);
  const std::vector<std::uint8_t> clear(std::size_t{kChannels} * whole.x * kRowsCleared, 0);
  const auto clearArea = [&](Vec2i from, Vec2i to) {
    for (int row = from.y; row < to.y && from.x < to.x; row += kRowsCleared) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, from.x, row, to.x - from.x, std::min(kRowsCleared, to.y - row), GL_RGBA,
                      GL_UNSIGNED_BYTE, clear.data());
    }
  };
  // Above both copies, between them, beside and below the quarter size one.
  clearArea({0, 0}, {whole.x, half.y});
  clearArea({size.x / 2, half.y}, {quarter.x, whole.y});
  clearArea({quarterEnd.x, half.y}, {whole.x, whole.y});
  clearArea({quarter.x, quarterEnd.y}, {quarterEnd.x, whole.y});
}

void StoreWithCopies(GLuint name, const TextureLayout& layout) {
  const bool isReduced = HasReducedCopies(layout);
  StoreTexture(name, isReduced ? OnlyCopiesSize(layout.size) : layout.size, layout.format);
  if (isReduced) ClearAroundCopies(layout.size);
}

/// Brings the bound texture's copies in step with rows that were just written to the picture. A driver without a GPU
/// takes longer to set up `glGenerateMipmap` than this takes for all pages.
void UpdateReducedCopies(Vec2i size, int firstRow, std::span<const std::uint8_t> rows) {
  constexpr int kSteps = 1 << kMostReductions;
  const int rowCount = static_cast<int>(rows.size() / (std::size_t{BytesPerTexel(TexelFormat::Rgba)} * size.x));
  if (firstRow % kSteps != 0 || rowCount % kSteps != 0) {
    throw std::invalid_argument("rows of a texture with smaller copies must start and end at multiples of four");
  }
  std::vector<std::uint8_t> reduced;
  for (int reduction = 1; reduction <= kMostReductions; ++reduction) {
    reduced = Halved(Vec2i(size.x, rowCount) / (1 << (reduction - 1)), rows);
    rows = reduced;
    const Vec2i corner = OnlyCopyCorner(size, reduction) + Vec2i(0, firstRow >> reduction);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, size.x >> reduction, rowCount >> reduction, GL_RGBA,
                    GL_UNSIGNED_BYTE, rows.data());
  }
}

/// A driver may offer the blue first order for textures without drawing on them.
bool CanDrawOnBgra() {
  if (!IsOffered("GL_EXT_texture_format_BGRA8888")) return false;
  GLuint texture = 0;
  GLuint framebuffer = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, kBgra, 1, 1, 0, kBgra, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool canDraw =
      glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &texture);
  return canDraw;
}

/// A texture of the screen's size that is drawn on and copied to and from the screen, sampled a texel to a pixel, and
/// bound.
GLuint NewScreenLikeTexture(Vec2i size, bool isBgra) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  if (isBgra) {
    glTexImage2D(GL_TEXTURE_2D, 0, kBgra, size.x, size.y, 0, kBgra, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  } else {
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

}  // namespace ember
