/*
 * Lays out short marked-up strings and checks line breaks, alignment, shrinking and tags on the
 * glyphs that result. Boxes are mostly measured with the same layout code, by asking how wide a
 * sample string is, so the cases hold no widths of a particular font. A case changes `format`
 * first, since both parsing and layout read it at the moment of the call.
 */
#include "engine/text/text_layout.h"

#include "engine/core/strings.h"
#include "engine/data/field_types.h"
#include "support/engine_test.h"

namespace ember {
namespace {

class TextLayoutTest : public EngineTest {
 protected:
  // A side of 0 in `box` sets no limit, which is how `WidthOf` gets the natural width of a text.
  TextLayout LayOut(std::string_view text, Vec2 box = {0, 0}) const {
    return LayOutText(ParseMarkup(text, format.fontSize), format, box);
  }
  float WidthOf(std::string_view text) const { return LayOut(text).bounds.Size().x; }

  /// The characters that show, with "|" between the lines.
  static std::string Lines(const TextLayout& layout) {
    // Blanks have no glyphs, so "one two" reads "onetwo". A new line is told by a change of pen
    // height, so empty lines leave no mark here and only `lineCount` shows them: "a\r\n\nb\n"
    // gives "a|b" but counts 4.
    std::u32string lines;
    for (std::size_t index = 0; index < layout.glyphs.size(); ++index) {
      if (index > 0 && layout.glyphs[index].pen.y != layout.glyphs[index - 1].pen.y) lines += U'|';
      lines += layout.glyphs[index].code;
    }
    return EncodeUtf8(lines);
  }

  TextFormat format;
};

TEST_F(TextLayoutTest, BreaksLines) {
  const struct {
    std::string_view text;
    std::string_view widest;
    std::string_view lines;
    int lineCount;
    bool overflows;
  } cases[] = {
      {"one two three", "one two", "onetwo|three", 2, false},
      {"one two    ", "one two", "onetwo", 1, false},
      {"Собери три фишки", "Собери три", "Соберитри|фишки", 2, false},
      {"sea-side", "sea-si", "sea-|side", 2, false},
      {"a\r\n\nb\n", "ab", "a|b", 4, false},
      {"ooooo", "oo", "oo|oo|o", 3, true},
      {"WW", "i", "W|W", 2, true},
      {"", "a", "", 1, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    // The box is exactly as wide as the sample, so a line that just fits must stay whole. Where
    // one word is too wide it is broken between letters, at least one to a line, and that counts
    // as overflowing.
    const TextLayout layout = LayOut(test.text, {WidthOf(test.widest), 0});
    EXPECT_EQ(Lines(layout), test.lines);
    EXPECT_EQ(layout.lineCount, test.lineCount);
    EXPECT_EQ(layout.overflows, test.overflows);
  }
}

TEST_F(TextLayoutTest, AlignsEachLineWithoutItsTrailingBlanks) {
  format.alignment = Alignment::BottomRight;
  const TextLayout layout = LayOut("a  \nlong", {400, 300});
  // The pen plus the advance is the right edge of the last visible glyph; the two blanks after "a"
  // must not push it away from 400.
  EXPECT_NEAR(layout.glyphs.front().pen.x + layout.glyphs.front().advance, 400, 0.01);
  EXPECT_NEAR(layout.glyphs.back().pen.x + layout.glyphs.back().advance, 400, 0.01);
  // Heights run downwards from 0 at the top of the box, so its bottom is at -300.
  EXPECT_NEAR(layout.bounds.min.y, -300, 0.01);
}

TEST_F(TextLayoutTest, ShrinksNoMoreThanItMustAndNeverBelowTheMinimum) {
  format.fontSize = 31;
  // Measured at size 31, so shrinking from 60 has to stop at exactly 31: a larger size is too
  // wide, and 30 would be smaller than needed.
  const Vec2 box(WidthOf("Продолжить"), 500);
  format.fontSize = 60;
  format.minFontSize = 20;
  EXPECT_EQ(LayOut("Продолжить", box).fontSize, 31);
  EXPECT_FALSE(LayOut("Продолжить", box).overflows);

  // Ten units are too low even for size 20, so the size stays at the minimum and the text reports
  // that it overflows.
  const TextLayout squeezed = LayOut("Продолжить", {box.x, 10});
  EXPECT_EQ(squeezed.fontSize, 20);
  EXPECT_TRUE(squeezed.overflows);
}

TEST_F(TextLayoutTest, TagsNest) {
  // A closing tag brings back what held outside it: "c" returns to the first colour and "d" to
  // none. The base size is 40, so 200% makes 80; the last tag is left open and runs to the end.
  const auto glyphs = LayOut("<color=#0EB705>a<size=200%><color=red>b</color>c</size></color>d<size=10>e").glyphs;
  ASSERT_EQ(glyphs.size(), 5u);
  EXPECT_EQ(glyphs[0].color, ParseRgba("#0eb705"));
  EXPECT_GT(glyphs[1].color.value().r, 0.8f);
  EXPECT_EQ(glyphs[2].color, glyphs[0].color);
  EXPECT_EQ(glyphs[3].color, std::nullopt);
  EXPECT_EQ(glyphs[2].fontSize, 80);
  EXPECT_EQ(glyphs[3].fontSize, 40);
  EXPECT_EQ(glyphs[4].fontSize, 10);
}

TEST_F(TextLayoutTest, WhatIsNoTagShowsAsItIs) {
  // None of these samples contains a blank, because `Lines` would drop it and the comparison would
  // fail.
  for (const std::string_view text : {"1<2", "<>", "<b>x", "<color=plaid>", "<size=-3>", "<size=nan>", "a<", "<size"}) {
    EXPECT_EQ(Lines(LayOut(text)), text);
  }
  // The first "<" stays as text although a real tag follows it directly, and the surplus closing
  // tag disappears.
  EXPECT_EQ(Lines(LayOut("<<color=red>3</color></color>")), "<3");
}

}  // namespace
}  // namespace ember
