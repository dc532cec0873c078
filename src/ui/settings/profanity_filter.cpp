/*
 * Cuts a text into lower-case words of letters alone and tests each one against both lists.
 */
#include "ui/settings/profanity_filter.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/data/field_types.h"

namespace ember {
namespace {

bool IsLetter(char32_t character) {
  return IsWordCharacter(character) && character != U'_' && (character < U'0' || character > U'9');
}

std::vector<std::string> WordsOf(std::string_view text) {
  std::u32string letters = DecodeUtf8(ToLower(text));
  // The lists must be spelled with "е" as well: an entry with "ё" could never match.
  std::ranges::replace(letters, U'ё', U'е');
  // Digits and underscores part words too, so "xx_bad7" is tested as "xx" and "bad".
  std::ranges::replace_if(letters, std::not_fn(IsLetter), U' ');
  return Split(EncodeUtf8(letters), ' ');
}

}  // namespace

void ProfanityFilter::Describe(Fields& fields) {
  fields("words", _words);
  fields("stems", _stems);
}

bool ProfanityFilter::ContainsBadWord(std::string_view text) const {
  return std::ranges::any_of(WordsOf(text), [this](const std::string& word) {
    const auto isInWord = [&](const std::string& stem) { return word.find(stem) != std::string::npos; };
    return std::ranges::count(_words, word) > 0 || std::ranges::any_of(_stems, isInWord);
  });
}

}  // namespace ember
