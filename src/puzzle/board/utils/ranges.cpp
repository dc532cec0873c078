/*
 * Reads and writes ranges as text and interpolates in them. The ends stay as given, so `Lerp` may
 * run downwards, while the interval, the membership test and the value list come out the same
 * whichever end is larger. Parsing finds its pattern anywhere in the text.
 */
#include "puzzle/board/utils/ranges.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/pattern.h"

namespace ember {
namespace {

constexpr std::string_view kFloatRangeFormatError = " to FloatRange format. It must have next format: (float,float)";
constexpr std::string_view kIntRangeFormatError = " to IntRange format. It must have next format: (int,int)";

// The result has the whole match at 0 and the two numbers at 1 and 2, where both `Parse` methods
// read them.
std::vector<std::string> MatchOrThrow(std::string_view text, const Pattern& pattern, std::string_view formatError) {
  std::optional<std::vector<std::string>> match = pattern.Search(text);
  if (!match) throw std::invalid_argument(fmt::format("Can't to parse \"{}\"{}", text, formatError));
  return std::move(*match);
}

float ParseFloat(const std::string& text) {
  // The C locale's decimal point, whatever the machine's.
  float value = 0;
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  stream >> value;
  return value;
}

}  // namespace

float FloatRange::Interval() const { return std::abs(Max - Min); }

bool FloatRange::IsInRange(float value) const { return std::min(Min, Max) <= value && value <= std::max(Min, Max); }

float FloatRange::Lerp(float t) const { return Min + (Max - Min) * std::clamp(t, 0.0f, 1.0f); }

FloatRange FloatRange::Parse(std::string_view text) {
  // Built once, on the first call. "(0.5,2)" and "(.5,2)" match; "(1.,2)", "(-1,2)" and "(1, 2)"
  // do not.
  static const Pattern pattern(R"(\((\d*\.?\d+)\,(\d*\.?\d+)\))");
  const std::vector<std::string> match = MatchOrThrow(text, pattern, kFloatRangeFormatError);
  return {ParseFloat(match[1]), ParseFloat(match[2])};
}

std::string FloatRange::ToString() const { return fmt::format("({},{})", Min, Max); }

int IntRange::Interval() const { return std::abs(max - min); }

// (5,2) gives 5 at t = 0 and 2 at t = 1; (1,4) at t = 0.5 gives 2.5, which becomes 2.
int IntRange::Lerp(float t) const {
  const float value = static_cast<float>(min) + static_cast<float>(max - min) * std::clamp(t, 0.0f, 1.0f);
  return static_cast<int>(std::nearbyint(value));
}

std::vector<int> IntRange::Values() const {
  std::vector<int> values;
  for (int value = Min(); value <= Max(); ++value) values.push_back(value);
  return values;
}

// Digits too many for an int still match the pattern; `std::stoi` then throws `std::out_of_range`.
IntRange IntRange::Parse(std::string_view text) {
  static const Pattern pattern(R"(\((\d+)\,(\d+)\))");
  const std::vector<std::string> match = MatchOrThrow(text, pattern, kIntRangeFormatError);
  return {std::stoi(match[1]), std::stoi(match[2])};
}

std::string IntRange::ToString() const { return fmt::format("({},{})", min, max); }

}  // namespace ember
