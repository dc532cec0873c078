/*
 * Draws a laid out text as textured quads in up to three coats: shadow, outline and letters. For
 * each coat `GlyphPainter` walks the glyphs, takes their pictures from the cache and gathers
 * corners, which go to the painter when the page changes or the coat ends.
 */
#include "engine/text/text_painter.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/run_local.h"
#include "engine/graphics/painter.h"
#include "engine/text/font.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/text_block.h"

namespace ember {
namespace {

/// One coat of paint over all letters. Lengths are shares of the font size.
struct Coat {
  float spread = 0;
  Vec2 offset{0, 0};
  /// Without one, the letters' own colours.
  std::optional<Rgba> color;
};

/// Where a letter stands.
struct Stance {
  Vec2 middle{0, 0};
  Vec2 right{1, 0};

  // `right` turned by a quarter gives the up direction, so the offset leans with the letter.
  Vec2 Place(Vec2 offset) const { return middle + right * offset.x + Vec2(-right.y, right.x) * offset.y; }
};

class GlyphPainter final {
 public:
  GlyphPainter(Painter& painter, const TextBlock& block, const TextPaint& paint)
      : _painter(painter), _block(block), _paint(paint), _layout(block.Layout()) {
    _corners.reserve(4 * _layout.glyphs.size());
  }

  void Apply(const Coat& coat) {
    GlyphCache& cache = Service<GlyphCache>();
    // 1 at rest; 3 pixels per unit now against 2 at rest make it 1.5.
    const float zoom = _painter.PixelsPerUnit() / _paint.restingPixelsPerUnit;
    float fontSize = 0;
    int rasterSize = 0;
    for (const PlacedGlyph& glyph : _layout.glyphs) {
      // Glyphs are in the order of their indices, so the rest can be skipped. Blanks count: 3
      // characters of `ab cd` show a and b.
      if (_block.visibleCharacters >= 0 && glyph.index >= _block.visibleCharacters) break;
      if (glyph.fontSize != fontSize || rasterSize == 0) {
        fontSize = glyph.fontSize;
        rasterSize = GlyphCache::RasterSize(fontSize * _paint.restingPixelsPerUnit, zoom);
      }
      const CachedGlyph picture = cache.Get(glyph.code, rasterSize, coat.spread);
      if (picture.page) AddQuad(glyph, picture, coat);
    }
    Flush();
  }

 private:
  void AddQuad(const PlacedGlyph& glyph, const CachedGlyph& picture, const Coat& coat) {
    // The corners gathered so far belong to the old page, so they go out before `_page` changes.
    if (picture.page != _page) Flush();
    _page = picture.page;

    const Stance stance = StanceOf(glyph);
    for (const Vec2& share : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
      const Vec2 point = picture.area.At(share);
      // Counted from the middle of the advance, about which curved text turns its letters.
      const Vec2 offset = (point + coat.offset) * glyph.fontSize - Vec2(glyph.advance / 2, 0);
      const Rgba color = coat.color ? *coat.color : LetterColor(glyph, point.y);
      _corners.push_back({stance.Place(offset), picture.uv.At(share), color.WithAlpha(color.a * _paint.color.a)});
    }
  }

  Rgba LetterColor(const PlacedGlyph& glyph, float height) const {
    if (glyph.color) return *glyph.color;
    // Opaque, since `AddQuad` multiplies by the paint's alpha afterwards.
    const Rgba color = _paint.color.WithAlpha(1);
    if (!_block.gradient) return color;
    // The share is 0 at the baseline and 1 at the height of a capital.
    return color * Lerp(_block.gradient->bottom, _block.gradient->top, height / Font::kCapHeight);
  }

  Stance StanceOf(const PlacedGlyph& glyph) const {
    const Vec2 middle = glyph.pen + Vec2(glyph.advance / 2, 0);
    const float width = _layout.bounds.Size().x;
    if (!_block.baselineCurve || width <= 0) return {_paint.corner + middle};

    constexpr float kSlopeStep = 0.001f;
    const float share = (middle.x - _layout.bounds.min.x) / width;
    const float rise = _block.baselineCurve(share);
    // The slope is measured over a thousandth of the width: in a text 200 wide, a rise of 0.2 over
    // that step means 45 degrees.
    const Vec2 tangent(kSlopeStep * width, _block.baselineCurve(share + kSlopeStep) - rise);
    return {_paint.corner + middle + Vec2(0, rise), Normalized(tangent)};
  }

  void Flush() {
    if (!_corners.empty()) _painter.Quads({.texture = _page, .isGrey = _paint.isGrey}, _corners);
    _corners.clear();
  }

  Painter& _painter;
  const TextBlock& _block;
  const TextPaint& _paint;
  const TextLayout& _layout;
  const DynamicTexture* _page = nullptr;
  std::vector<PaintVertex> _corners;
};

}  // namespace

void PaintGlyphs(Painter& painter, const TextBlock& block, const TextPaint& paint) {
  if (painter.PixelsPerUnit() <= 0) return;
  const Rect& bounds = block.Layout().bounds;
  const Rect reach = Rect::Around(paint.corner + bounds.Center(), bounds.Size() + block.fontSize);
  // A curve may carry letters out of the bounds, so curved text is not tested.
  if (!block.baselineCurve && !painter.IsVisible(reach)) return;

  GlyphPainter glyphs(painter, block, paint);
  const TextStyle* style = block.style.Get();
  if (!style) return glyphs.Apply({});

  if (style->shadowColor.a > 0) {
    // The shadow is as wide as the outline or the letters, whichever is wider.
    glyphs.Apply({std::max(style->outlineWidth, style->weight), style->shadowOffset, style->shadowColor});
  }
  if (style->outlineWidth > 0) glyphs.Apply({style->outlineWidth, style->outlineOffset, style->outlineColor});
  // Comes last, so that the letters lie on top of the other coats.
  glyphs.Apply({.spread = style->weight});
}

}  // namespace ember
