/*
 * Percent-encodes one path segment byte by byte and turns it back. The work is done on bytes, not
 * characters, so a two-byte UTF-8 letter becomes two triplets. Escaping writes capital digits,
 * while the reverse reads both cases.
 */
#include "social/network/graph_path.h"

#include <optional>

namespace ember {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool IsKept(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '~';
}

std::optional<int> HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

std::string EscapeGraphSegment(std::string_view segment) {
  std::string escaped;
  escaped.reserve(segment.size());
  for (const char c : segment) {
    if (IsKept(c)) {
      escaped += c;
      continue;
    }
    // A plain char may be negative, and its shifted value would then index outside the digits.
    const auto byte = static_cast<unsigned char>(c);
    escaped += '%';
    escaped += kHexDigits[byte >> 4];
    escaped += kHexDigits[byte & 0xF];
  }
  return escaped;
}

std::string UnescapeGraphSegment(std::string_view segment) {
  std::string plain;
  plain.reserve(segment.size());
  for (std::size_t i = 0; i < segment.size(); ++i) {
    // In "a%4" the sign is at 1, and 1 + 2 < 3 fails, so it is copied as it is.
    if (segment[i] == '%' && i + 2 < segment.size()) {
      const std::optional<int> high = HexValue(segment[i + 1]);
      const std::optional<int> low = HexValue(segment[i + 2]);
      if (high && low) {
        plain += static_cast<char>(*high * 16 + *low);
        i += 2;
        continue;
      }
    }
    plain += segment[i];
  }
  return plain;
}

}  // namespace ember
