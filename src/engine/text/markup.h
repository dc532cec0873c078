/// Reads the tags that a text may hold. They nest, and whatever is not one of them is shown as it is written.
///
///     <color=#0eb705>..</color>   also #rrggbbaa, red, green, blue, yellow, orange, white and black
///     <size=120%>..</size>        also a font size: <size=48>
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace ember {

struct StyledCharacter {
  char32_t code = 0;
  /// Relative to the label's font size.
  float scale = 1;
  /// In place of the label's colour.
  std::optional<Rgba> color;
};

std::vector<StyledCharacter> ParseMarkup(std::string_view text, float fontSize);
/// Takes every character as it stands.
std::vector<StyledCharacter> ParsePlainText(std::string_view text);

}  // namespace ember
