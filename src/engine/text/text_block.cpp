/*
 * Keeps what was worked out for a label and works it out again only on demand. The getters go
 * through `FreshCache`, which compares the fields with those of the last time, and then fill in
 * just the result they need.
 */
#include "engine/text/text_block.h"

#include "engine/core/strings.h"
#include "engine/graphics/painter.h"
#include "engine/text/text_painter.h"

namespace ember {

std::string TextBlock::PlainText() const {
  std::u32string codes;
  for (const StyledCharacter& character : Characters()) codes.push_back(character.code);
  return EncodeUtf8(codes);
}

const TextLayout& TextBlock::Layout() const {
  Cache& cache = FreshCache();
  if (!cache.layout) cache.layout = LayOutText(cache.characters, *this, cache.box);
  // The reference is good until a later call notices a change.
  return *cache.layout;
}

float TextBlock::PreferredWidth() const {
  Cache& cache = FreshCache();
  // A box without limits neither wraps nor shrinks the text.
  if (!cache.preferredWidth) cache.preferredWidth = LayOutText(cache.characters, *this, {0, 0}).bounds.Size().x;
  return *cache.preferredWidth;
}

float TextBlock::PreferredHeight() const {
  Cache& cache = FreshCache();
  if (!cache.preferredHeight) {
    TextFormat unshrunk = static_cast<const TextFormat&>(*this);
    // Otherwise a word that is too wide for the box would shrink the text.
    unshrunk.minFontSize = 0;
    cache.preferredHeight = LayOutText(cache.characters, unshrunk, {cache.box.x, 0}).bounds.Size().y;
  }
  return *cache.preferredHeight;
}

void TextBlock::PaintText(Painter& painter, Rgba color, bool isGrey, float restingPixelsPerUnit) const {
  if (text.empty()) return;
  const Rect area = TextArea();
  PaintGlyphs(
      painter, *this,
      {.corner = area.At({0, 1}), .color = color, .isGrey = isGrey, .restingPixelsPerUnit = restingPixelsPerUnit});
}

void TextBlock::DescribeText(Fields& fields) {
  fields("text", text);
  fields("fontSize", fontSize);
  fields("minFontSize", minFontSize);
  fields("alignment", alignment);
  fields("wraps", wraps);
  fields("lineSpacing", lineSpacing);
  fields("hasMarkup", hasMarkup);
  fields("style", style);
  fields("gradient", gradient);
  fields("visibleCharacters", visibleCharacters);
}

const std::vector<StyledCharacter>& TextBlock::Characters() const { return FreshCache().characters; }

TextBlock::Cache& TextBlock::FreshCache() const {
  const TextFormat& format = *this;
  // The format holds the font size and `hasMarkup`, on which the parsed characters depend too. A
  // change here drops all results.
  if (_cache.text != text || _cache.format != format) {
    _cache = {text, format, hasMarkup ? ParseMarkup(text, fontSize) : ParsePlainText(text)};
  }
  // The preferred width stays, since it does not depend on the box.
  if (const Vec2 box = TextArea().Size(); box != _cache.box) {
    _cache.box = box;
    _cache.preferredHeight.reset();
    _cache.layout.reset();
  }
  return _cache;
}

}  // namespace ember
