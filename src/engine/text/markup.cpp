/*
 * Turns a text into characters that carry their own scale and colour. `ParseMarkup` cuts the text
 * before each `<`, offers what stands in brackets to one stack of open tags per name, and gives
 * the rest the innermost values. Both parsers end in `Append`, so they treat tabs and carriage
 * returns alike.
 */
#include "engine/text/markup.h"

#include "engine/core/strings.h"
#include "engine/data/field_types.h"

namespace ember {
namespace {

constexpr float kMaxScale = 16;

// Toned to be readable on the paper of the panels.
constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"red", "#e0302c"},    {"green", "#2c9c24"}, {"blue", "#2472d8"},  {"yellow", "#ffd23c"},
    {"orange", "#f08018"}, {"white", "#ffffff"}, {"black", "#000000"},
};

std::optional<Rgba> ParseColor(std::string_view value) {
  for (const auto& [name, digits] : kNamedColors) {
    if (value == name) return ParseRgba(digits);
  }
  return ParseRgba(value);
}

std::optional<float> ParseScale(std::string_view value, float fontSize) {
  const bool isPercentage = value.ends_with('%');
  if (isPercentage) value.remove_suffix(1);
  // At a font size of 48, `72` gives 1.5; `120%` gives 1.2 at any size. What is no number counts
  // as 0 and is refused below, as is the infinity or NaN from a font size of 0.
  const float scale = ParseNumber<float>(value).value_or(0) / (isPercentage ? 100 : fontSize);
  return scale > 0 && scale <= kMaxScale ? std::optional(scale) : std::nullopt;
}

/// The values of the open tags of one name.
template <class T>
class OpenTags final {
 public:
  explicit OpenTags(std::string_view name) : _name(name) {}

  std::optional<T> Innermost() const { return _values.empty() ? std::nullopt : std::optional(_values.back()); }

  /// `tag` is what stands between the brackets. False when it is not one of these.
  bool Apply(std::string_view tag, const auto& parse) {
    if (tag.starts_with('/') && tag.substr(1) == _name) {
      // A closing tag with nothing open is swallowed as well.
      if (!_values.empty()) _values.pop_back();
      return true;
    }
    // The `=` must follow the name directly, so `colors=red` is no tag.
    if (!tag.starts_with(_name) || !tag.substr(_name.size()).starts_with('=')) return false;
    const std::optional<T> value = parse(tag.substr(_name.size() + 1));
    if (value) _values.push_back(*value);
    // With a bad value the tag is not taken and shows up as text.
    return value.has_value();
  }

 private:
  std::string_view _name;
  std::vector<T> _values;
};

void Append(std::vector<StyledCharacter>& characters, std::string_view text, float scale, std::optional<Rgba> color) {
  for (const char32_t code : DecodeUtf8(text)) {
    // A Windows line end thus counts as one break.
    if (code == U'\r') continue;
    characters.push_back({code == U'\t' ? U' ' : code, scale, color});
  }
}

}  // namespace

std::vector<StyledCharacter> ParseMarkup(std::string_view text, float fontSize) {
  std::vector<StyledCharacter> characters;
  OpenTags<Rgba> colors("color");
  OpenTags<float> scales("size");
  const auto parseScale = [fontSize](std::string_view value) { return ParseScale(value, fontSize); };

  while (!text.empty()) {
    // The search starts at 1, so a piece is never empty and may begin with its own `<`. `a<b`
    // gives `a` and then `<b`, which has no `>` and is shown as it is.
    const std::string_view piece = text.substr(0, text.find('<', 1));
    const std::size_t close = piece.starts_with('<') ? piece.find('>') : std::string_view::npos;
    if (close != std::string_view::npos) {
      const std::string_view tag = piece.substr(1, close - 1);
      if (colors.Apply(tag, ParseColor) || scales.Apply(tag, parseScale)) {
        text.remove_prefix(close + 1);
        continue;
      }
    }
    Append(characters, piece, scales.Innermost().value_or(1), colors.Innermost());
    text.remove_prefix(piece.size());
  }
  return characters;
}

std::vector<StyledCharacter> ParsePlainText(std::string_view text) {
  std::vector<StyledCharacter> characters;
  Append(characters, text, 1, std::nullopt);
  return characters;
}

}  // namespace ember
