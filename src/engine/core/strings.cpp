/*
 * Converts, compares, trims and cuts UTF-8 text. Work on whole characters decodes to UTF-32, maps
 * each code point with ICU and encodes again, while trimming, splitting and replacing work on the
 * bytes directly. The latter is sound because an ASCII byte never occurs inside a longer UTF-8
 * sequence.
 */
#include "engine/core/strings.h"

#include <algorithm>
#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace ember {
namespace {

// Maps one code point to exactly one, so a character whose capital form is two letters, such as
// the German sharp s, stays as it is. The length in bytes may still change.
std::string MapCharacters(std::string_view text, UChar32 (*map)(UChar32)) {
  std::u32string characters = DecodeUtf8(text);
  for (char32_t& character : characters) character = static_cast<char32_t>(map(static_cast<UChar32>(character)));
  return EncodeUtf8(characters);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  // Each character takes at least one byte, so the byte count is enough room for all of them.
  characters.reserve(text.size());
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t offset = 0; offset < length;) {
    UChar32 character = 0;
    U8_NEXT_OR_FFFD(text.data(), offset, length, character);
    characters.push_back(static_cast<char32_t>(character));
  }
  return characters;
}

std::string EncodeUtf8(std::u32string_view text) {
  // The append macro below does not check for room, so the buffer starts at the longest possible
  // size, four bytes a character, and is cut to what was written.
  std::string bytes(text.size() * U8_MAX_LENGTH, '\0');
  std::size_t length = 0;
  for (const char32_t character : text) U8_APPEND_UNSAFE(bytes.data(), length, character);
  bytes.resize(length);
  return bytes;
}

std::string ToLower(std::string_view text) { return MapCharacters(text, u_tolower); }
std::string ToUpper(std::string_view text) { return MapCharacters(text, u_toupper); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // Letters beyond ASCII may upper-case into it, as the long s does into S, so only two ASCII texts are told apart
  // without the full mapping: theirs changes a to z alone, and keeps the length.
  const auto isAscii = [](std::string_view text) {
    return std::ranges::all_of(text, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
  };
  if (!isAscii(a) || !isAscii(b)) return ToUpper(a) == ToUpper(b);
  const auto upper = [](char byte) { return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte; };
  return std::ranges::equal(a, b, [&](char x, char y) { return upper(x) == upper(y); });
}

bool IsWordCharacter(char32_t character) {
  // Digits are the decimal ones only, so a superscript two is no word character. The connector
  // category also takes in relatives of the underscore, such as the undertie U+203F.
  constexpr std::uint32_t kWordCategories = U_GC_L_MASK | U_GC_MN_MASK | U_GC_ND_MASK | U_GC_PC_MASK;
  return (U_GET_GC_MASK(static_cast<UChar32>(character)) & kWordCategories) != 0;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
  // In text that is all white space nothing is found, and `min` turns npos into the full size,
  // which removes everything. On the empty rest, npos + 1 wraps to 0 below and the result is
  // empty. The result points into the caller's text and must not outlive it.
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(kWhiteSpace)));
  return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

// "a,,b" gives "a", "" and "b"; "a," gives "a" and ""; an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
    pieces.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement) {
  // An empty pattern is found at every position without using up any text, so the loop would never
  // end.
  if (pattern.empty()) return std::string(text);
  std::string result;
  // The search goes on after each match and never looks at what was put in, so replacing "a" with
  // "aa" ends. Matches do not overlap: "aa" to "b" turns "aaa" into "ba".
  for (std::size_t found = text.find(pattern); found != std::string_view::npos; found = text.find(pattern)) {
    result.append(text.substr(0, found)).append(replacement);
    text.remove_prefix(found + pattern.size());
  }
  return result.append(text);
}

}  // namespace ember
