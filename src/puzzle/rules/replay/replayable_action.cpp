/*
 * Turns the player's actions into JSON objects and back. ToJson builds the frame of the object and
 * calls the virtual WriteFields for the members of the concrete action, while Read picks the class
 * from "$type" and passes checked members to its constructor. The member names used in the two
 * directions have to match, or a written action cannot be read back.
 */
#include "puzzle/rules/replay/replayable_action.h"

#include <fmt/core.h>

#include "engine/core/error.h"
#include "engine/data/json.h"
#include "puzzle/rules/replay/replay_json.h"

namespace ember {
namespace {

using namespace replay_json;

void AppendPositionMember(std::string& out, std::string_view key, const std::optional<Position>& position) {
  AppendKey(out, key);
  AppendPosition(out, position);
}

// A position that reads as empty is an error here, because swap and click actions hold plain cells
// and cannot express "no cell".
Position ReadCell(const Json& json, std::string_view key, int boardSize) {
  const std::optional<Position> cell = ReadPosition(json.At(key), boardSize);
  if (!cell) throw DataError(fmt::format("\"{}\" names no cell", key));
  return *cell;
}

// A missing member gives the same result as a member that reads as empty, so a tap can be read
// without either key.
std::optional<Position> ReadOptionalCell(const Json& json, std::string_view key, int boardSize) {
  const Json* member = json.Find(key);
  return member ? ReadPosition(*member, boardSize) : std::nullopt;
}

}  // namespace

std::string ReplayableAction::ToJson() const {
  std::string out = "{";
  WriteFields(out);
  // A size of 1 means that only the brace is there, as with ClickControlTapAction, and a comma
  // would then make the JSON invalid.
  if (out.size() > 1) out += ',';
  out += kBaseMembers;
  out += ',';
  AppendKey(out, "$type");
  AppendText(out, TypeName());
  out += '}';
  return out;
}

std::unique_ptr<ReplayableAction> ReplayableAction::Read(const Json& json, int boardSize) {
  const std::string& type = json.At("$type").AsString();
  if (type == SwapAction::kTypeName) {
    return std::make_unique<SwapAction>(ReadCell(json, "_from", boardSize), ReadCell(json, "_to", boardSize));
  }
  if (type == TapAction::kTypeName) {
    return std::make_unique<TapAction>(ReadOptionalCell(json, "_pressed", boardSize),
                                       ReadOptionalCell(json, "_selected", boardSize));
  }
  if (type == ButtonClickAction::kTypeName) {
    const std::int64_t index = json.At("_buttonIndex").AsInteger();
    // The check runs on the 64-bit value before it is narrowed, so 5000000000 is refused instead
    // of turning into another index.
    if (index < 0 || index > std::numeric_limits<int>::max()) throw DataError("a button index is out of range");
    return std::make_unique<ButtonClickAction>(static_cast<int>(index));
  }
  if (type == ClickAction::kTypeName)
    return std::make_unique<ClickAction>(ReadCell(json, "_clickedSlotPos", boardSize));
  if (type == ClickControlTapAction::kTypeName) return std::make_unique<ClickControlTapAction>();
  // A new action class needs its own branch above, or reading it ends here.
  throw DataError(fmt::format("unknown action type \"{}\"", type));
}

void SwapAction::WriteFields(std::string& out) const {
  AppendPositionMember(out, "_from", _from);
  out += ',';
  AppendPositionMember(out, "_to", _to);
}

void TapAction::WriteFields(std::string& out) const {
  AppendPositionMember(out, "_pressed", _pressed);
  out += ',';
  AppendPositionMember(out, "_selected", _selected);
}

void ButtonClickAction::WriteFields(std::string& out) const {
  AppendKey(out, "_buttonIndex");
  out += std::to_string(_buttonIndex);
}

void ClickAction::WriteFields(std::string& out) const { AppendPositionMember(out, "_clickedSlotPos", _clickedSlotPos); }

}  // namespace ember
