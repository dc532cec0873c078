/// The saved state of each character, by name.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ember {

class CharactersEntity;

class CharactersHelper final {
 public:
  /// Every name that has a state, active or not.
  static std::vector<std::string> ActiveCharactersNames();
  /// All states, as the text of a JSON array.
  static std::string GetCharacterStates();

  static void SaveCharacterPosition(const CharactersEntity& characterEntity);
  static void SaveDirectionVector(const CharactersEntity& entity, Vec3 newDirectionVector);
  /// Does nothing for a name that has no state.
  static void ChangeCharacterActiveState(const std::string& characterName, bool stateValue);
};

}  // namespace ember
