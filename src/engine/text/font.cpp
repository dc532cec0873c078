/*
 * Measures and draws single characters with FreeType, from a font file that is held in memory. The
 * constructor opens library, face and stroker once. `Advance` works in the font's own units and
 * keeps its results, while `Rasterize` sets a pixel size on the shared face and draws anew at each
 * call. A FreeType error becomes a `DataError`.
 */
#include "engine/text/font.h"

#include <algorithm>
#include <string>

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftglyph.h>
#include <freetype/ftstroke.h>

#include "engine/assets/asset_pack.h"
#include "engine/core/error.h"

namespace ember {
namespace {

constexpr std::string_view kFontPath = "fonts/Comfortaa-Bold.ttf";
// FreeType measures outlines in 64ths of a pixel: a spread of 1.25 becomes a radius of 80.
constexpr float kSubpixels = 64;

template <auto Release>
struct Releaser {
  void operator()(auto* handle) const { Release(handle); }
};

template <class Handle, auto Release>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Releaser<Release>>;

void Check(FT_Error error) {
  if (error != 0) throw DataError(fmt::format("{}: FreeType error {}", kFontPath, error));
}

GlyphBitmap CopyBitmap(const FT_BitmapGlyphRec& glyph) {
  const FT_Bitmap& source = glyph.bitmap;
  GlyphBitmap bitmap{.size = Vec2i(source.width, source.rows), .corner = {glyph.left, glyph.top}};
  for (int row = 0; row < bitmap.size.y; ++row) {
    // Rows lie `pitch` bytes apart, which may be more than the width, so they are copied one at a
    // time.
    const std::uint8_t* start = source.buffer + row * source.pitch;
    bitmap.coverage.insert(bitmap.coverage.end(), start, start + source.width);
  }
  return bitmap;
}

}  // namespace

// Members are destroyed from the last to the first: the stroker and the face need the library, and
// the face reads from `bytes` for as long as it lives.
struct Font::Face {
  std::string bytes;
  Owned<FT_Library, FT_Done_FreeType> library;
  Owned<FT_Face, FT_Done_Face> face;
  Owned<FT_Stroker, FT_Stroker_Done> stroker;
};

Font::Font() : _face(std::make_unique<Face>()) {
  std::optional<std::string> bytes = BuiltInAssets().ReadFile(kFontPath);
  if (!bytes) throw DataError(fmt::format("{}: the font is missing", kFontPath));
  _face->bytes = std::move(*bytes);

  FT_Library library = nullptr;
  Check(FT_Init_FreeType(&library));
  _face->library.reset(library);

  FT_Face face = nullptr;
  Check(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(_face->bytes.data()), std::ssize(_face->bytes), 0,
                           &face));
  _face->face.reset(face);

  FT_Stroker stroker = nullptr;
  Check(FT_Stroker_New(library, &stroker));
  _face->stroker.reset(stroker);
}

Font::~Font() = default;

bool Font::Has(char32_t code) const { return FT_Get_Char_Index(_face->face.get(), code) != 0; }

float Font::Advance(char32_t code) {
  const auto [entry, isNew] = _advances.try_emplace(code, 0.0f);
  if (isNew) {
    const FT_Face face = _face->face.get();
    FT_Fixed advance = 0;
    Check(FT_Get_Advance(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE, &advance));
    // An advance of 600 in a font of 1000 units per em is kept as 0.6.
    entry->second = static_cast<float>(advance) / face->units_per_EM;
  }
  return entry->second;
}

GlyphBitmap Font::Rasterize(char32_t code, int pixels, float spread) {
  const FT_Face face = _face->face.get();
  Check(FT_Set_Pixel_Sizes(face, 0, pixels));
  Check(FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP));
  // A blank has no outline and gives an empty bitmap.
  if (face->glyph->outline.n_points == 0) return {};

  FT_Glyph glyph = nullptr;
  Check(FT_Get_Glyph(face->glyph, &glyph));
  Owned<FT_Glyph, FT_Done_Glyph> owner(glyph);
  if (spread > 0) {
    FT_Stroker_Set(_face->stroker.get(), RoundToInt(spread * kSubpixels), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    Check(FT_Glyph_StrokeBorder(&glyph, _face->stroker.get(), /*inside=*/false, /*destroy=*/false));
    // The call put a new glyph in `glyph` and left the old one alive, so the owner frees the old
    // one here.
    owner.reset(glyph);
  }
  Check(FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/false));
  owner.reset(glyph);
  return CopyBitmap(*reinterpret_cast<FT_BitmapGlyph>(glyph));
}

}  // namespace ember
