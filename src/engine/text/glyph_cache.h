/// The pictures of characters, rasterised on first use and packed into pages. Reached as `Service<GlyphCache>()`.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/graphics/texture.h"

namespace ember {

struct CachedGlyph {
  /// Null for a blank. Good for the picture that is being drawn.
  const DynamicTexture* page = nullptr;
  /// Around the pen, in shares of the font size.
  Rect area;
  /// Of the lower left and the upper right corner of `area`.
  Rect uv;
};

class GlyphCache final {
 public:
  /// The font size at which to rasterise text that is `restingPixels` high on the screen and is at present scaled by
  /// `zoom`. It follows the zoom only by octaves, so that a springing popup keeps using the same pictures.
  static int RasterSize(float restingPixels, float zoom);

  /// `spread` grows the shape on every side, by a share of the font size.
  CachedGlyph Get(char32_t code, int rasterSize, float spread);

 private:
  using Pages = std::vector<std::unique_ptr<DynamicTexture>>;

  /// Finds room on the last page, adding one if need be.
  Vec2i Allocate(Vec2i size);
  void AddPage();

  /// A glyph that was asked for lately, in the slot of its key. The same few are asked for in every picture, and
  /// this is quicker to look in than `_glyphs`.
  struct Recent {
    /// No key is zero: raster sizes are not.
    std::uint64_t key = 0;
    CachedGlyph glyph;
  };
  static constexpr std::size_t kRecentSlots = 256;

  static std::size_t SlotOf(std::uint64_t key);
  CachedGlyph Remember(std::uint64_t key, const CachedGlyph& glyph);

  std::unordered_map<std::uint64_t, CachedGlyph> _glyphs;
  std::array<Recent, kRecentSlots> _recent{};
  Pages _pages;
  /// Pages that were given up, but may be part of the picture that is being drawn.
  Pages _retiredPages;
  Vec2i _cursor{0, 0};
  int _shelfHeight = 0;
};

}  // namespace ember
