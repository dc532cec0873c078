/// The pieces of the replay file's text. The file is written by hand because its numbers have a fixed form: fifteen
/// significant digits, and ".0" after a whole number, so that every reader sees a real number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "puzzle/rules/replay/replayable_action.h"

namespace ember::replay_json {

/// The three members that every object of the file carries, always null.
constexpr std::string_view kBaseMembers =
    R"("_objectReferences":null,"_serializedStateKeys":null,"_serializedStateValues":null)";

void AppendKey(std::string& out, std::string_view key);
void AppendText(std::string& out, std::string_view text);
void AppendReal(std::string& out, double value);
void AppendPosition(std::string& out, const std::optional<Position>& position);

/// Reads {"X":int,"Y":int}, or nothing for null; throws `DataError` for anything else or a cell off the board.
std::optional<Position> ReadPosition(const Json& json, int boardSize);

}  // namespace ember::replay_json
