/// What the labels of the interface and of the world have in common: a text, its format and its look.
///
/// The fields may be written at any time. The text is laid out when somebody asks, and only if something has changed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace ember {

class Painter;

class TextBlock : public TextFormat {
 public:
  static constexpr int kAllCharacters = -1;

  /// UTF-8, with the tags of markup.h.
  std::string text;
  AssetRef<TextStyle> style;
  std::optional<TextGradient> gradient;
  /// Shows only the first characters, each where it will stand in the whole text. Tags do not count.
  int visibleCharacters = kAllCharacters;
  /// Bends the text: how far the baseline is raised at a share of the text's width. Letters lean with the slope.
  std::function<float(float share)> baselineCurve;

  /// The text without its tags.
  std::string PlainText() const;
  int CharacterCount() const { return static_cast<int>(Characters().size()); }

  const TextLayout& Layout() const;
  bool Overflows() const { return Layout().overflows; }
  /// At the full font size, without wrapping.
  float PreferredWidth() const;
  /// At the full font size, wrapped to the present width.
  float PreferredHeight() const;

 protected:
  TextBlock() = default;
  ~TextBlock() = default;

  /// The box of the text, in the units of the font size.
  virtual Rect TextArea() const = 0;

  /// The painter's units must be those of `TextArea`. `restingPixelsPerUnit` is their size when nothing is animated.
  void PaintText(Painter& painter, Rgba color, bool isGrey, float restingPixelsPerUnit) const;
  void DescribeText(Fields& fields);

 private:
  /// What was worked out for one text and format.
  struct Cache {
    std::string text;
    TextFormat format;
    std::vector<StyledCharacter> characters;
    std::optional<float> preferredWidth;
    Vec2 box{0, 0};
    std::optional<float> preferredHeight;
    std::optional<TextLayout> layout;
  };

  const std::vector<StyledCharacter>& Characters() const;
  /// Drops whatever no longer holds.
  Cache& FreshCache() const;

  mutable Cache _cache;
};

}  // namespace ember
