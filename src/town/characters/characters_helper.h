/// The saved state of each character, by name.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "town/characters/direction.h"

namespace ember {

class CharactersEntity;
class Contexts;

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

  // What the story asks of the characters.

  /// The character with that id. One that is there is returned as it is, unless `overwriteProps`; a missing one is made
  /// from its description and given its saved place, facing and skin.
  static CharactersEntity& SpawnCharacter(Contexts& contexts, const std::string& characterId, Vec3 position,
                                          Vec3 rotation, bool overwriteProps);
  /// The skin saved for the character; -1 for none.
  static int GetSavedSkin(const std::string& characterName);
  /// Shows the skin on the character's view and records it; -1 leaves the view as it is.
  static void SetSkin(CharactersEntity& character, int skin);
  /// The first character whose saved state is active, or empty.
  static std::string GetActiveCharacter();
  /// Marks every saved character inactive.
  static void ClearCharsActiveState();
  /// After a change of location: brings in the location's characters and moves the camera there.
  static void ChangeScene(Contexts& contexts);

  // Turning a character. The facing has the ground's axes in x and z and the height in y.

  /// Throws `MissingError` when no character has the target's id.
  static void LookAtCharacter(Contexts& contexts, CharactersEntity& character, const std::string& targetCharacterId);
  /// Throws `MissingError` for an unknown object; an object without that point is logged and changes nothing.
  static void LookAtSceneObject(Contexts& contexts, CharactersEntity& character, const std::string& objectId,
                                const std::string& pointId);
  /// Throws `std::out_of_range` for a number that names no direction.
  static Vec3 GetForwardVectorForDirection(Direction direction);
};

}  // namespace ember
