/// What is kept of a character between runs: its skin, place, facing and whether it was in the town. The states are
/// stored as a JSON array of strings, each the compact JSON text of one entry {"npc", "state"}.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace ember {

struct CharacterState {
  /// -1 keeps the view's own skin.
  int skin = -1;
  /// Isometric.
  Vec3 position{0, 0, 0};
  /// The entity's `ForwardVector`.
  Vec3 directionVector{0, 0, 0};
  /// Carried along; nothing sets it.
  std::string action;
  bool isActive = false;

  bool operator==(const CharacterState&) const = default;
};

struct CharacterStateEntry {
  std::string npc;
  CharacterState state;
};

/// A character by its id and its place in the isometric world. Spawning takes one by its id; the states above are
/// what is kept between runs.
struct CharacterSaveData {
  std::string Id;
  Vec3 IsoPosition{0, 0, 0};
};

struct CharacterStatesData {
  std::vector<CharacterSaveData> Characters;
};

/// Keyed by character name, in the order in which names first came. Replacing a state keeps its place.
class CharacterStateMap final {
 public:
  const CharacterState* Find(const std::string& name) const;
  CharacterState* Find(const std::string& name);
  void Set(const std::string& name, const CharacterState& state);
  void Clear() { _entries.clear(); }

  bool IsEmpty() const { return _entries.empty(); }
  const std::vector<std::pair<std::string, CharacterState>>& Entries() const { return _entries; }

 private:
  std::vector<std::pair<std::string, CharacterState>> _entries;
};

namespace character_states {

/// "[ " then the entries as JSON strings joined by ", " then " ]"; "[  ]" with none.
std::string Write(const CharacterStateMap& states);

/// The entries of a text in the same form. An element that is not a string, or whose text is no entry, is logged and
/// passed over, so one bad entry costs only itself. Throws `DataError` when the text as a whole is no JSON array, so
/// that a caller can keep what it had.
std::vector<CharacterStateEntry> Read(const std::string& text, const std::string& source);

}  // namespace character_states

}  // namespace ember
