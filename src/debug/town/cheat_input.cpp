/*
 * Reads typed text into numbers, or checks that it is fit to name a resource or a file. Numbers go
 * through one parser that must consume the whole trimmed text; the two name checks do not trim, so
 * a blank makes them refuse.
 */
#include "debug/town/cheat_input.h"

#include <charconv>
#include <cmath>

namespace ember::cheat_input {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::size_t kLongestFileName = 128;

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// " 12 " gives 12, while "12a" stops at the "a" and is refused, as are "+5", an empty text and a
// number too large for T.
template <class T>
std::optional<T> Parse(std::string_view text) {
  text = Trimmed(text);
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool IsFileNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

}  // namespace

std::optional<int> WholeNumber(std::string_view text) { return Parse<int>(text); }

std::optional<float> Number(std::string_view text) {
  const std::optional<float> value = Parse<float>(text);
  // from_chars also accepts "inf" and "nan"; they are refused here.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool IsPlainFileName(std::string_view text) {
  if (text.empty() || text.size() > kLongestFileName || text.front() == '.') return false;
  if (text.find("..") != std::string_view::npos) return false;
  for (const char c : text) {
    if (!IsFileNameCharacter(c)) return false;
  }
  return true;
}

}  // namespace ember::cheat_input
