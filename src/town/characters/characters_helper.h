/// What is done to characters as a whole: their saved states by name, bringing them into the town, and turning them.
///
/// A character's name, under which its state is kept, is its description's id, its template's id and the lower-cased
/// name of the object that carries its view: the content keeps the three equal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "town/characters/direction.h"
#include "town/characters/states/character_state.h"

namespace ember {

class AnimationDescription;
class CharactersEntity;
class CharacterViewInstance;
class Contexts;
class MoveDescription;
class ShowIconDescription;
class ShowTextDescription;
class IsoObject;
class Node;
struct CharacterDescription;

class CharactersHelper final {
 public:
  using CharacterState = ember::CharacterState;
  using CharacterStateEntry = ember::CharacterStateEntry;
  using CharacterSaveData = ember::CharacterSaveData;

  /// The player key that is set once the town has brought in its characters for the first time.
  static constexpr const char* kDefaultCharsSpawnedKey = "default_chars_was_spawned_v_1.0";

  // Saved states. The first use reads them from their file; `Reset` has the next use read it again.

  /// A name without a state gets skin -1, zero vectors and inactive.
  static CharacterState GetCharacterState(const std::string& characterName);
  static void SetCharacterState(const std::string& characterName, const CharacterState& state);
  static bool IsCharacterActive(const std::string& characterName);
  /// Every name that has a state, active or not, in order.
  static std::vector<std::string> ActiveCharactersNames();
  /// The first character whose saved state is active, or empty.
  static std::string GetActiveCharacter();
  /// Does nothing for a name that has no state.
  static void ChangeCharacterActiveState(const std::string& characterName, bool stateValue);
  /// Marks every saved character inactive.
  static void ClearCharsActiveState();
  static void SaveCharacterPosition(const CharactersEntity& characterEntity);
  static void SaveDirectionVector(const CharactersEntity& entity, Vec3 newDirectionVector);
  /// Shows the skin through the object's `SkinChooser` and records it under the object's character name; -1, or an
  /// object without a chooser, changes nothing.
  static void SetSkin(Node* goCharacter, int skin);
  /// The same for the character's view.
  static void SetSkin(CharactersEntity& character, int skin);
  /// -1 for none.
  static int GetSavedSkin(const std::string& characterName);
  /// All states, as the text of the states file.
  static std::string GetCharacterStates();
  /// Takes the states from a text in the file's form. A text that is no list keeps the states as they were; an entry
  /// that cannot be read is passed over.
  static void LoadCharacterStateFromJson(const std::string& json);
  static const CharacterStateMap& CharacterStates();
  static void SetCharacterStates(CharacterStateMap states);
  /// Forgets the states, so that the next use reads the file again.
  static void Reset();

  // Bringing characters in.

  /// A new character entity with its view, bubble and place in the isometric world.
  static CharactersEntity& SpawnCharacter(Contexts& contexts, std::shared_ptr<const CharacterDescription> description);
  /// The character with that id. One that is there is returned as it is, unless `overwriteProps`; a missing one is made
  /// from its description. Either way it then gets its saved place, facing and skin, and a state from then on. Without
  /// a saved state, a new character stands at `position`.
  static CharactersEntity& SpawnCharacter(Contexts& contexts, const std::string& characterId, Vec3 position,
                                          Vec3 rotation, bool overwriteProps);
  /// The same by the record's id, with no place of its own and no overwriting.
  static CharactersEntity& SpawnCharacter(Contexts& contexts, const CharacterSaveData& characterSaveData);
  /// When the active scene was replaced: brings back the characters that were in the town and moves the camera to one.
  static void LoadActualScene(Contexts& contexts);
  /// When the world loop starts: the same, once, and marks the first start as done.
  static void SpawnDefaultCharacters(Contexts& contexts);
  /// After a change of location: brings in the location's characters and moves the camera there.
  static void ChangeScene(Contexts& contexts);
  /// Moves a character that stands on a blocked cell to the nearest free one, on the town's first start.
  static void FixCharactersPositions(Contexts& contexts);
  /// Nudges the object's size up and back, so that its place among the others is sorted again once it has settled.
  static void CorrectSizeValuesForSorting(IsoObject& isoObject);
  static void KillEntities(Contexts& contexts);

  // Turning a character. The facing has the ground's axes in x and z and the height in y.

  /// Throws `MissingError` when no character has the target's id.
  static void LookAtCharacter(Contexts& contexts, CharactersEntity& character, const std::string& targetCharacterId);
  /// The same for the character with that id; throws `MissingError` when there is none.
  static void LookAtCharacter(Contexts& contexts, const std::string& characterId, const std::string& targetCharacterId);
  /// Throws `MissingError` for an unknown object; an object without that point is logged and changes nothing.
  static void LookAtSceneObject(Contexts& contexts, CharactersEntity& character, const std::string& objectId,
                                const std::string& pointId);
  /// Turns the character with that id to the object's own spot; throws `MissingError` when there is no such character.
  static void LookAtSceneObject(Contexts& contexts, const std::string& characterId, const std::string& objectId);
  /// Throws `std::out_of_range` for a number that names no direction.
  static Vec3 GetForwardVectorForDirection(Direction direction);
  // Whether an action can be played as authored.

  /// The town has the object to walk to.
  static bool ValidateAction(Contexts& contexts, const MoveDescription& description);
  /// The text exists and its delay is not negative.
  static bool ValidateAction(Contexts& contexts, const ShowTextDescription& description);
  /// The view's animator has that state; a view without an animator is logged.
  static bool ValidateAction(const CharacterViewInstance& view, const AnimationDescription& description);
  /// The sprite is registered.
  static bool ValidateAction(Contexts& contexts, const ShowIconDescription& description);

  /// The name before "(Clone)", lower-cased.
  static std::string GetCharacterName(std::string_view gameObjectName);
};

}  // namespace ember
