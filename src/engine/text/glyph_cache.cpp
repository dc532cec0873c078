/*
 * Finds the picture of a character by code, raster size and spread: first in a small table of
 * recent ones, then in the map. Failing both, it draws the character and writes it to the last
 * page, which is filled in rows. `RasterSize` keeps the number of different sizes small.
 */
#include "engine/text/glyph_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/run_local.h"
#include "engine/text/font.h"

namespace ember {
namespace {

constexpr int kPageSide = 2048;
/// Only resizing the window many times fills this many. The cache then starts afresh.
constexpr std::size_t kMaxPages = 2;
/// The blank rim that is drawn with each glyph, so that filtering fades its edge instead of cutting it.
constexpr int kRim = 1;
constexpr int kGap = 2 * kRim;

/// Glyphs fall between pixels, where a picture of the exact size would be blurred by filtering.
constexpr float kOversampling = 1.6f;
constexpr float kSizesPerOctave = 2;
constexpr float kMinRasterSize = 8;
constexpr float kMaxRasterSize = 256;
constexpr float kMinZoom = 0.5f;
constexpr float kMaxSpread = 0.5f;
constexpr float kSpreadStepsPerTexel = 4;

}  // namespace

int GlyphCache::RasterSize(float restingPixels, float zoom) {
  // Resting sizes go by half octaves and the zoom by whole ones. 40 pixels times 1.6 are 64; a
  // zoom of 1.3 leaves that at 64, and one of 1.5 makes it 128.
  const float resting = std::round(std::log2(restingPixels * kOversampling) * kSizesPerOctave) / kSizesPerOctave;
  const float size = std::exp2(resting + std::round(std::log2(std::max(zoom, kMinZoom))));
  // `fmax` also turns a NaN, which a negative size gives, into the smallest size.
  return RoundToInt(std::fmin(std::fmax(size, kMinRasterSize), kMaxRasterSize));
}

CachedGlyph GlyphCache::Get(char32_t code, int rasterSize, float spread) {
  const float texelsPerEm = static_cast<float>(rasterSize);
  const int spreadSteps = RoundToInt(std::clamp(spread, 0.0f, kMaxSpread) * texelsPerEm * kSpreadStepsPerTexel);
  // A size from `RasterSize` is at most 256 and the steps are then at most 512, so the parts do
  // not overlap.
  const std::uint64_t key = std::uint64_t{code} << 32 | static_cast<std::uint64_t>(rasterSize << 16 | spreadSteps);
  if (const Recent& recent = _recent[SlotOf(key)]; recent.key == key) return recent.glyph;
  if (const auto known = _glyphs.find(key); known != _glyphs.end()) return Remember(key, known->second);

  const GlyphBitmap bitmap =
      Service<Font>().Rasterize(code, rasterSize, static_cast<float>(spreadSteps) / kSpreadStepsPerTexel);
  // A blank is kept too, with no page, so that it is not rasterised again.
  if (bitmap.coverage.empty()) return Remember(key, _glyphs[key]);

  // Must come before the new entry is made, since a new page may clear `_glyphs`.
  const Vec2i place = Allocate(bitmap.size);
  _pages.back()->Write(place, bitmap.size, bitmap.coverage);

  const Vec2 size(bitmap.size + 2 * kRim);
  const Vec2 lowerLeft(bitmap.corner.x - kRim, bitmap.corner.y - bitmap.size.y - kRim);
  const Vec2 firstTexel(place - kRim);
  constexpr float kTexel = 1.0f / kPageSide;
  // Texel rows run downwards, so the lower left corner has the larger v.
  return Remember(
      key, _glyphs[key] = {.page = _pages.back().get(),
                           .area = {lowerLeft / texelsPerEm, (lowerLeft + size) / texelsPerEm},
                           .uv = {(firstTexel + Vec2(0, size.y)) * kTexel, (firstTexel + Vec2(size.x, 0)) * kTexel}});
}

std::size_t GlyphCache::SlotOf(std::uint64_t key) {
  constexpr std::uint64_t kSpreader = 0x9e3779b97f4a7c15ULL;
  // The top 8 bits give 0 to 255, one value for each slot.
  return static_cast<std::size_t>((key * kSpreader) >> 56) % kRecentSlots;
}

CachedGlyph GlyphCache::Remember(std::uint64_t key, const CachedGlyph& glyph) {
  _recent[SlotOf(key)] = {key, glyph};
  return glyph;
}

Vec2i GlyphCache::Allocate(Vec2i size) {
  if (_cursor.x + size.x + kGap > kPageSide) {
    _cursor = {kGap, _cursor.y + _shelfHeight + kGap};
    _shelfHeight = 0;
  }
  if (_pages.empty() || _cursor.y + size.y + kGap > kPageSide) AddPage();

  const Vec2i place = _cursor;
  _cursor.x += size.x + kGap;
  _shelfHeight = std::max(_shelfHeight, size.y);
  return place;
}

void GlyphCache::AddPage() {
  if (_pages.size() == kMaxPages) {
    // The map and the recent glyphs point into the old pages and must go with them.
    _retiredPages = std::exchange(_pages, {});
    _glyphs.clear();
    _recent.fill({});
  }
  _pages.push_back(std::make_unique<DynamicTexture>(Vec2i(kPageSide), TexelFormat::Coverage));
  _cursor = Vec2i(kGap);
  _shelfHeight = 0;
}

}  // namespace ember
