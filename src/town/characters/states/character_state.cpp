/*
 * Keeps character states in an ordered list and turns them into text and back. On the way out each
 * state becomes a small JSON object, which is dumped to text and then quoted as a string inside
 * the outer list. Reading undoes this with two parses, one for the list and one for each string in
 * it. The result is a plain list of entries rather than a map, so the caller decides whether to
 * merge them or to replace what it has. Member names are spelled out on both sides and must stay
 * the same in both.
 */
#include "town/characters/states/character_state.h"

#include <fmt/format.h>

#include "engine/core/engine_log.h"
#include "engine/core/error.h"
#include "engine/data/json.h"

namespace ember {

// A plain scan from the front. The pointer looks into the list, so it must not be used after a Set
// that adds a name or after Clear.
const CharacterState* CharacterStateMap::Find(const std::string& name) const {
  for (const auto& [key, state] : _entries) {
    if (key == name) return &state;
  }
  return nullptr;
}

CharacterState* CharacterStateMap::Find(const std::string& name) {
  // The cast is sound because this overload is only called on a map that is not const itself.
  return const_cast<CharacterState*>(std::as_const(*this).Find(name));
}

// The only way in, which is why a name can occur just once.
void CharacterStateMap::Set(const std::string& name, const CharacterState& state) {
  if (CharacterState* existing = Find(name)) {
    *existing = state;
  } else {
    _entries.emplace_back(name, state);
  }
}

namespace character_states {
namespace {

Json VectorJson(Vec3 vector) {
  return Json::Members{{"x", Json(vector.x)}, {"y", Json(vector.y)}, {"z", Json(vector.z)}};
}

Json EntryJson(const std::string& npc, const CharacterState& state) {
  Json stateJson = Json::Members{{"skin", Json(state.skin)},
                                 {"position", VectorJson(state.position)},
                                 {"directionVector", VectorJson(state.directionVector)},
                                 {"action", Json(state.action)},
                                 {"isActive", Json(state.isActive)}};
  // ReadEntry looks for exactly these two members.
  return Json::Members{{"npc", Json(npc)}, {"state", std::move(stateJson)}};
}

/// Only these characters are escaped; all others are written as they are.
std::string Quoted(const std::string& text) {
  // Puts a finished JSON text inside another JSON string: {"npc":"a"} becomes "{\"npc\":\"a\"}".
  // The backslash must be escaped as well, or escapes already in the inner text would be undone by
  // the outer parse.
  std::string quoted = "\"";
  for (const char letter : text) {
    switch (letter) {
      case '\\':
        quoted += "\\\\";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '\b':
        quoted += "\\b";
        break;
      case '\f':
        quoted += "\\f";
        break;
      default:
        quoted += letter;
    }
  }
  return quoted + "\"";
}

// A missing member leaves the default, as it was when the entry was written by an older game.

void ReadVector(const Json& object, std::string_view key, Vec3& vector) {
  const Json* found = object.Find(key);
  if (!found) return;
  // Each axis is read by itself, so {"x": 2} over the default gives (2, 0, 0).
  if (const Json* x = found->Find("x")) vector.x = static_cast<float>(x->AsNumber());
  if (const Json* y = found->Find("y")) vector.y = static_cast<float>(y->AsNumber());
  if (const Json* z = found->Find("z")) vector.z = static_cast<float>(z->AsNumber());
}

// Throws on a bad entry and leaves it to Read to catch that and go on with the next. An entry
// without a state is valid and gets the defaults.
CharacterStateEntry ReadEntry(const Json& json) {
  if (!json.IsObject()) throw DataError("an entry is an object");
  CharacterStateEntry entry;
  entry.npc = json.At("npc").AsString();
  if (entry.npc.empty()) throw DataError("an entry names its character");
  if (const Json* state = json.Find("state")) {
    if (const Json* skin = state->Find("skin")) entry.state.skin = static_cast<int>(skin->AsInteger());
    ReadVector(*state, "position", entry.state.position);
    ReadVector(*state, "directionVector", entry.state.directionVector);
    // A null action is taken like a missing one and stays empty.
    if (const Json* action = state->Find("action"); action && !action->IsNull())
      entry.state.action = action->AsString();
    if (const Json* isActive = state->Find("isActive")) entry.state.isActive = isActive->AsBool();
  }
  return entry;
}

}  // namespace

std::string Write(const CharacterStateMap& states) {
  std::string text = "[ ";
  bool isFirst = true;
  for (const auto& [npc, state] : states.Entries()) {
    if (!isFirst) text += ", ";
    isFirst = false;
    text += Quoted(EntryJson(npc, state).Dump());
  }
  return text + " ]";
}

std::vector<CharacterStateEntry> Read(const std::string& text, const std::string& source) {
  const Json root = Json::Parse(text, source);
  if (!root.IsArray()) throw DataError(source + ": the character states are not a list");

  std::vector<CharacterStateEntry> entries;
  for (std::size_t index = 0; index < root.AsArray().size(); ++index) {
    // The try stands inside the loop so that a failure ends one element, not the whole list. With
    // a good string, a number and another good string, two entries come back and the warning names
    // index 1.
    try {
      const Json& element = root.AsArray()[index];
      if (!element.IsString()) throw DataError("an entry is a string");
      // The element's own text is JSON again and needs this second parse.
      entries.push_back(ReadEntry(Json::Parse(element.AsString(), source)));
    } catch (const std::exception& error) {
      EngineLog::Warning(fmt::format("{}: passed over character state {}: {}", source, index, error.what()));
    }
  }
  return entries;
}

}  // namespace character_states
}  // namespace ember
