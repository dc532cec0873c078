/// The game's one typeface, reached as `Service<Font>()`. Its measures are unhinted shares of the font size, so text is
/// laid out alike at every window size and without a window.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace ember {

struct GlyphBitmap {
  Vec2i size{0, 0};
  /// From the pen to the upper left corner, with y up.
  Vec2i corner{0, 0};
  /// One byte a texel, top row first.
  std::vector<std::uint8_t> coverage;
};

class Font final {
 public:
  /// A line's room above and below its baseline, chosen so that capitals and digits look centred in it.
  static constexpr float kAscent = 0.97f;
  static constexpr float kDescent = 0.23f;
  static constexpr float kCapHeight = 0.78f;

  /// Throws `DataError` when the font file is missing or broken.
  Font();
  ~Font();

  bool Has(char32_t code) const;
  float Advance(char32_t code);
  /// The character at a font size of `pixels`, grown by `spread` pixels on every side with round corners.
  GlyphBitmap Rasterize(char32_t code, int pixels, float spread);

 private:
  struct Face;

  std::unique_ptr<Face> _face;
  std::unordered_map<char32_t, float> _advances;
};

}  // namespace ember
