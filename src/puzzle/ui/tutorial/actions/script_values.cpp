/*
 * Converts step settings between attribute text and values, with one `Read` and one `Write`
 * overload for each type. Numbers and cells pass through parsers that report bad text through
 * `Fail`, which throws, while flags and strings accept whatever they find. What the formatters
 * write is what the parsers read, so a change to one side needs the same change on the other.
 */
#include "puzzle/ui/tutorial/actions/script_values.h"

#include <charconv>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/error.h"
#include "engine/core/pattern.h"

namespace ember::script_values {
namespace {

constexpr std::string_view kTrue = "1";
constexpr std::string_view kFalse = "0";
constexpr char kCellSeparator = ';';

[[noreturn]] void Fail(std::string_view what, std::string_view text) {
  throw DataError(fmt::format("\"{}\" is not {}", text, what));
}

// The number must fill the whole text: for "12px" parsing stops after "12", so `end` falls short
// and the text is refused. Leading blanks, a plus sign and values too large for an int are refused
// as well.
int ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) Fail("a whole number", text);
  return value;
}

Vec2i ParseCell(const std::string& piece) {
  // The matcher goes one level deeper for each character it takes, so a long run of digits or blanks from a
  // downloaded script would exhaust the stack. No cell is that long.
  constexpr std::size_t kLongestCell = 64;
  if (piece.size() > kLongestCell) Fail("a cell such as (3, 4)", piece.substr(0, kLongestCell) + "...");
  // Blanks may stand only after the comma, so "(3,4)" and "(3, 4)" read but "(3 ,4)" does not.
  static const Pattern pattern(R"(\((-?\d+)\,\s*(-?\d+)\))");
  const std::optional<std::vector<std::string>> match = pattern.Search(piece);
  if (!match) Fail("a cell such as (3, 4)", piece);
  // Entry 0 is the whole match. The groups hold only digits and a sign, but `ParseInt` can still
  // throw when they overflow.
  return {ParseInt((*match)[1]), ParseInt((*match)[2])};
}

}  // namespace

float ParseFloat(std::string_view text) {
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) Fail("a number", text);
  return value;
}

std::string FormatFloat(float value) { return fmt::format("{}", value); }

std::vector<Vec2i> ParseCells(std::string_view text) {
  std::vector<Vec2i> cells;
  // Without this the loop would pass an empty piece to `ParseCell`, which throws.
  if (text.empty()) return cells;
  std::size_t start = 0;
  // "(3, 4);(4, 4)" has 13 characters: the first piece ends at 6, the second runs from 7 to 13,
  // and 14 ends the loop. Because of `<=`, a trailing ";" leaves an empty last piece, which is
  // refused.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(kCellSeparator, start), text.size());
    cells.push_back(ParseCell(std::string(text.substr(start, end - start))));
    start = end + 1;
  }
  return cells;
}

std::string FormatCells(const std::vector<Vec2i>& cells) {
  std::string text;
  for (const Vec2i& cell : cells) {
    // Goes before every cell but the first, since `ParseCells` refuses a trailing separator.
    if (!text.empty()) text += kCellSeparator;
    text += fmt::format("({}, {})", cell.x, cell.y);
  }
  return text;
}

void Read(const pugi::xml_node& element, const char* attribute, bool& value) {
  if (const pugi::xml_attribute found = element.attribute(attribute)) value = std::string_view(found.value()) == kTrue;
}

void Read(const pugi::xml_node& element, const char* attribute, int& value) {
  if (const pugi::xml_attribute found = element.attribute(attribute)) value = ParseInt(found.value());
}

void Read(const pugi::xml_node& element, const char* attribute, float& value) {
  if (const pugi::xml_attribute found = element.attribute(attribute)) value = ParseFloat(found.value());
}

void Read(const pugi::xml_node& element, const char* attribute, std::string& value) {
  if (const pugi::xml_attribute found = element.attribute(attribute)) value = found.value();
}

void Read(const pugi::xml_node& element, const char* attribute, std::vector<Vec2i>& value) {
  // The assignment comes after parsing, so a list that throws leaves the old value whole.
  if (const pugi::xml_attribute found = element.attribute(attribute)) value = ParseCells(found.value());
}

void Write(pugi::xml_node& element, const char* attribute, bool value) {
  // Appends without looking for an attribute of the same name, so each setting should be written
  // once per element.
  element.append_attribute(attribute).set_value(std::string(value ? kTrue : kFalse).c_str());
}

void Write(pugi::xml_node& element, const char* attribute, int value) {
  element.append_attribute(attribute).set_value(std::to_string(value).c_str());
}

void Write(pugi::xml_node& element, const char* attribute, float value) {
  element.append_attribute(attribute).set_value(FormatFloat(value).c_str());
}

void Write(pugi::xml_node& element, const char* attribute, std::string_view value) {
  element.append_attribute(attribute).set_value(std::string(value).c_str());
}

void Write(pugi::xml_node& element, const char* attribute, const std::vector<Vec2i>& value) {
  element.append_attribute(attribute).set_value(FormatCells(value).c_str());
}

}  // namespace ember::script_values
