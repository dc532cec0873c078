/*
 * Writes and reads the small parts from which the replay's text is built. The append functions add
 * to the caller's string and leave the commas between members to the caller; only AppendKey adds
 * its own colon.
 */
#include "puzzle/rules/replay/replay_json.h"

#include <fmt/core.h>

#include "engine/core/error.h"
#include "engine/data/json.h"

namespace ember::replay_json {

void AppendKey(std::string& out, std::string_view key) {
  AppendText(out, key);
  out += ':';
}

// Going through Json gives the quotes and the escapes.
void AppendText(std::string& out, std::string_view text) { out += Json(std::string(text)).Dump(); }

void AppendReal(std::string& out, double value) {
  std::string digits = fmt::format("{:.15g}", value);
  // 3 gives "3" and becomes "3.0", while 0.5 and 1e+20 already read as real numbers and stay.
  if (digits.find_first_of(".eEn") == std::string::npos) digits += ".0";
  out += digits;
}

void AppendPosition(std::string& out, const std::optional<Position>& position) {
  out += position ? fmt::format(R"({{"X":{},"Y":{}}})", position->X, position->Y) : "null";
}

std::optional<Position> ReadPosition(const Json& json, int boardSize) {
  if (json.IsNull()) return std::nullopt;
  const std::int64_t x = json.At("X").AsInteger();
  const std::int64_t y = json.At("Y").AsInteger();
  // Compared at 64 bits, before the narrowing below could turn 4294967299 into a valid 3.
  if (x < 0 || y < 0 || x >= boardSize || y >= boardSize) {
    throw DataError(fmt::format("the cell ({}, {}) is off the board", x, y));
  }
  return Position{static_cast<int>(x), static_cast<int>(y)};
}

}  // namespace ember::replay_json
