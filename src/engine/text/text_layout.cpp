/*
 * Breaks characters into lines and gives each visible one a pen position. The constructor of
 * `Paragraphs` builds all lines for one font size and measures the whole as it goes; `Fits` then
 * judges the result and `Place` turns it into glyphs. `LayOutText` tries the full size first and
 * searches smaller ones only if that fails and the format allows it.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/run_local.h"
#include "engine/text/font.h"

namespace ember {
namespace {

/// A box that was made to the text's measure must hold it in spite of rounding.
constexpr float kSlack = 0.01f;

struct Line {
  // The characters from `begin` up to but not including `end`, with the blanks and the line break
  // that close the line.
  std::size_t begin = 0;
  std::size_t end = 0;
  /// Without the blanks at its end.
  float width = 0;
  /// Down from the top of the text.
  float baseline = 0;
};

/// The lines of a text at one font size.
class Paragraphs final {
 public:
  Paragraphs(std::span<const StyledCharacter> characters, const TextFormat& format, Vec2 box, float fontSize)
      : _characters(characters), _format(format), _box(box), _fontSize(fontSize) {
    std::size_t next = 0;
    // Runs at least once, so an empty text has one line. A text that ends in a line break gets an
    // empty last line.
    do {
      next = AddLine(next);
    } while (next < _characters.size() || EndsInBreak(_lines.back()));
  }

  bool Fits() const {
    return !_hasCutWord && (_box.x <= 0 || _size.x <= _box.x + kSlack) && (_box.y <= 0 || _size.y <= _box.y + kSlack);
  }

  TextLayout Place() const {
    const Vec2 share = LeadingShare(_format.alignment);
    // Negative when the text is larger than the box. Centred text 60 wide gets 20 in a box of 100,
    // and -30 in one of 0, which puts its middle at 0.
    const Vec2 lead = (_box - _size) * share;
    TextLayout layout{.bounds = {{lead.x, -lead.y - _size.y}, {lead.x + _size.x, -lead.y}},
                      .fontSize = _fontSize,
                      .lineCount = static_cast<int>(_lines.size()),
                      .overflows = !Fits()};
    for (const Line& line : _lines) {
      Vec2 pen((_box.x - line.width) * share.x, -lead.y - line.baseline);
      for (std::size_t index = line.begin; index < line.end; ++index) {
        const StyledCharacter& character = _characters[index];
        const float advance = Advance(character);
        if (character.code > U' ') {
          layout.glyphs.push_back(
              {character.code, static_cast<int>(index), pen, advance, _fontSize * character.scale, character.color});
        }
        pen.x += advance;
      }
      layout.endPen = pen;
    }
    return layout;
  }

 private:
  float Advance(const StyledCharacter& character) const {
    return character.code < U' ' ? 0 : _font.Advance(character.code) * character.scale * _fontSize;
  }

  bool EndsInBreak(const Line& line) const { return line.end > line.begin && _characters[line.end - 1].code == U'\n'; }

  /// The longest line that can start at `begin`.
  Line BreakLine(std::size_t begin) {
    const bool wraps = _format.wraps && _box.x > 0;
    Line line{begin, begin};
    std::optional<Line> lastChance;
    float pen = 0;
    while (line.end < _characters.size() && !EndsInBreak(line)) {
      const char32_t code = _characters[line.end].code;
      pen += Advance(_characters[line.end]);
      if (code > U' ') {
        // With letters 20 wide, blanks 10 and a box of 100, `aaa bbb` passes the edge at the
        // second b (110) and goes back to the blank: the line keeps 4 characters and a width of
        // 60. Testing `line.width` lets each line take one visible character, so the constructor's
        // loop moves on.
        if (wraps && pen > _box.x + kSlack && line.width > 0) {
          _hasCutWord |= !lastChance;
          return lastChance.value_or(line);
        }
        line.width = pen;
      }
      // A hyphen after a blank or at the start of a line stays with what follows, as in `-5`.
      const bool isHyphen = code == U'-' && line.end > begin && _characters[line.end - 1].code != U' ';
      ++line.end;
      if ((code == U' ' && line.width > 0) || isHyphen) lastChance = line;
    }
    return line;
  }

  /// Returns where the next line begins.
  std::size_t AddLine(std::size_t begin) {
    Line line = BreakLine(begin);
    const auto members = _characters.subspan(line.begin, line.end - line.begin);
    const float size = _fontSize * (members.empty() ? 1 : std::ranges::max(members, {}, &StyledCharacter::scale).scale);
    // At a size of 40 and a spacing of 1.5, this adds 0.5 * 1.2 * 40 = 24 above each line but the
    // first.
    const float leading = _lines.empty() ? 0 : (_format.lineSpacing - 1) * (Font::kAscent + Font::kDescent) * size;
    line.baseline = _size.y + leading + Font::kAscent * size;
    _size = {std::max(_size.x, line.width), line.baseline + Font::kDescent * size};
    _lines.push_back(line);
    return line.end;
  }

  Font& _font = Service<Font>();
  std::span<const StyledCharacter> _characters;
  const TextFormat& _format;
  Vec2 _box;
  float _fontSize;
  std::vector<Line> _lines;
  Vec2 _size{0, 0};
  bool _hasCutWord = false;
};

}  // namespace

TextLayout LayOutText(std::span<const StyledCharacter> characters, const TextFormat& format, Vec2 box) {
  const auto atSize = [&](float fontSize) { return Paragraphs(characters, format, box, fontSize); };
  const Paragraphs full = atSize(format.fontSize);
  if (full.Fits() || format.minFontSize <= 0 || format.minFontSize >= format.fontSize) return full.Place();

  // `tooLarge` has failed; `chosen` fits or is the smallest size, which is taken even if it does
  // not fit. Between 20 and 40, with 33 the largest that fits, the search tries 30, 35, 33 and 34
  // and ends at 33.
  float chosen = format.minFontSize;
  float tooLarge = format.fontSize;
  while (tooLarge - chosen > 1) {
    const float middle = std::round((chosen + tooLarge) / 2);
    if (middle <= chosen || middle >= tooLarge) break;
    (atSize(middle).Fits() ? chosen : tooLarge) = middle;
  }
  return atSize(chosen).Place();
}

}  // namespace ember
