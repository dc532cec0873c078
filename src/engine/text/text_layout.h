/// Breaks a text into lines and places its characters in a box. Needs no screen.
#pragma once

#include <span>
#include <vector>

#include "engine/text/alignment.h"
#include "engine/text/markup.h"

namespace ember {

struct TextFormat {
  float fontSize = 40;
  /// Text that does not fit its box shrinks as far as this; 0 keeps the size.
  float minFontSize = 0;
  Alignment alignment = Alignment::Center;
  /// Lines break after blanks and hyphens, and inside a word only when it is wider than the box.
  bool wraps = true;
  /// A multiple of the font's own.
  float lineSpacing = 1;
  /// Turn it off for what players have typed.
  bool hasMarkup = true;

  bool operator==(const TextFormat&) const = default;
};

struct PlacedGlyph {
  char32_t code = 0;
  /// Its place among the text's characters.
  int index = 0;
  /// The left end of its baseline.
  Vec2 pen{0, 0};
  float advance = 0;
  float fontSize = 0;
  std::optional<Rgba> color;
};

/// Positions count from the box's upper left corner, with y up.
struct TextLayout {
  /// Without blanks and line breaks.
  std::vector<PlacedGlyph> glyphs;
  /// Around all lines.
  Rect bounds;
  /// Where the next character would go.
  Vec2 endPen{0, 0};
  /// After shrinking.
  float fontSize = 0;
  int lineCount = 0;
  /// It sticks out of the box, or a word had to be cut.
  bool overflows = false;
};

/// A side of the box that is 0 sets no limit, and the text is aligned around it.
TextLayout LayOutText(std::span<const StyledCharacter> characters, const TextFormat& format, Vec2 box);

}  // namespace ember
