// The saved states of the characters, kept for the whole run and read from their file on first use.

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "ecs/contexts/characters_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/run_local.h"
#include "engine/iso/iso_object.h"
#include "engine/scene/node.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "town/characters/actions/skin_chooser.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/characters_helper.h"

namespace ember {
namespace {

constexpr const char* kStatesSource = "CharStates";
// GetCharacterName cuts a node's name off where this begins.
constexpr const char* kCloneSuffix = "(Clone)";

struct StateStore {
  CharacterStateMap _characterStates;
  // Tells a store that was read and found empty from one that was not read yet.
  bool _isCharacterStatesLoaded = false;
};

RunLocal<StateStore> gStore;

StateStore& Store() { return *gStore; }

// When a name occurs twice, the later state wins but keeps the place of the first.
void Fill(CharacterStateMap& states, const std::vector<CharacterStateEntry>& entries) {
  for (const CharacterStateEntry& entry : entries) states.Set(entry.npc, entry.state);
}

/// Reads the file on the first use after start or `Reset`.
CharacterStateMap& LoadedStates() {
  StateStore& store = Store();
  if (!store._isCharacterStatesLoaded) {
    // Set before the read, so a missing or broken file is tried once and not again on every call
    // until Reset.
    store._isCharacterStatesLoaded = true;
    const std::string text = Extensions::Load(Paths::CharacterStatesFilePath());
    if (!text.empty()) {
      try {
        // Read returns before Fill starts, so a text that fails as a whole leaves the map as it
        // was.
        Fill(store._characterStates, character_states::Read(text, kStatesSource));
      } catch (const std::exception& error) {
        EngineLog::Warning(std::string("The character states cannot be read: ") + error.what());
      }
    }
  }
  return store._characterStates;
}

std::string NameOf(const CharactersEntity& character) {
  if (!character.hasCharacterView() || !character.characterView().value) return {};
  return character.characterView().value->Id;
}

}  // namespace

CharacterState CharactersHelper::GetCharacterState(const std::string& characterName) {
  const CharacterState* state = LoadedStates().Find(characterName);
  // A copy. An unknown name gives the defaults, with skin -1, zero position and inactive, and gets
  // no entry. Changes take effect only through SetCharacterState.
  return state ? *state : CharacterState{};
}

void CharactersHelper::SetCharacterState(const std::string& characterName, const CharacterState& state) {
  LoadedStates().Set(characterName, state);
}

bool CharactersHelper::IsCharacterActive(const std::string& characterName) {
  const CharacterState* state = LoadedStates().Find(characterName);
  // An unknown character counts as inactive.
  return state && state->isActive;
}

std::vector<std::string> CharactersHelper::ActiveCharactersNames() {
  std::vector<std::string> names;
  // Takes every stored name, whatever its isActive says; callers that want only the active ones
  // ask IsCharacterActive as well. Being copies, the names stay valid while a caller changes the
  // states.
  for (const auto& [name, state] : LoadedStates().Entries()) names.push_back(name);
  return names;
}

// The first active one in stored order, or an empty string when there is none.
std::string CharactersHelper::GetActiveCharacter() {
  for (const auto& [name, state] : LoadedStates().Entries()) {
    if (state.isActive) return name;
  }
  return {};
}

void CharactersHelper::ChangeCharacterActiveState(const std::string& characterName, bool stateValue) {
  // An unknown name is ignored and no entry is made for it.
  if (CharacterState* state = LoadedStates().Find(characterName)) state->isActive = stateValue;
}

void CharactersHelper::ClearCharsActiveState() {
  // Only the flags fall. The entries stay with skin and place, so these characters are still not
  // taken for newcomers when a scene is restored.
  for (const std::string& name : ActiveCharactersNames()) ChangeCharacterActiveState(name, false);
}

void CharactersHelper::SaveCharacterPosition(const CharactersEntity& characterEntity) {
  if (!characterEntity.hasIsoObjectReference() || !characterEntity.isoObjectReference().value) return;
  const std::string name = NameOf(characterEntity);
  // The state is read, changed and written back whole, so that skin, facing and the active flag
  // survive.
  CharacterState state = GetCharacterState(name);
  state.position = characterEntity.isoObjectReference().value->Position();
  SetCharacterState(name, state);
}

// Changes the saved facing only; the entity's ForwardVector is not touched.
void CharactersHelper::SaveDirectionVector(const CharactersEntity& entity, Vec3 newDirectionVector) {
  const std::string name = NameOf(entity);
  CharacterState state = GetCharacterState(name);
  state.directionVector = newDirectionVector;
  SetCharacterState(name, state);
}

void CharactersHelper::SetSkin(Node* goCharacter, int skin) {
  // With -1 nothing is applied and nothing is saved, so the view keeps the skin it came with.
  if (skin == -1 || !goCharacter) return;
  SkinChooser* chooser = goCharacter->Get<SkinChooser>();
  // Without a chooser the skin is not stored either, so the saved value tells what was really
  // applied.
  if (!chooser) return;
  chooser->SetSkin(skin);
  // The name comes from the node here, not from the view's id: a node called "Anna(Clone)" is
  // saved under "anna".
  const std::string name = GetCharacterName(goCharacter->name);
  CharacterState state = GetCharacterState(name);
  state.skin = skin;
  SetCharacterState(name, state);
}

void CharactersHelper::SetSkin(CharactersEntity& character, int skin) {
  if (!character.hasCharacterView() || !character.characterView().value) return;
  SetSkin(&character.characterView().value->GetNode(), skin);
}

int CharactersHelper::GetSavedSkin(const std::string& characterName) { return GetCharacterState(characterName).skin; }

// Goes through LoadedStates, so the file is read before anything is written out and its states are
// part of the result.
std::string CharactersHelper::GetCharacterStates() { return character_states::Write(LoadedStates()); }

void CharactersHelper::LoadCharacterStateFromJson(const std::string& json) {
  Log::Message("LoadCharacterStateFromJson");
  StateStore& store = Store();
  // All is read before anything is replaced: a node that is no list must not cost the states that are kept.
  CharacterStateMap states;
  // An empty text skips the parse and goes on to the replacement below, which clears all the
  // states.
  if (!json.empty()) {
    try {
      const std::vector<CharacterStateEntry> entries = character_states::Read(json, kStatesSource);
      for (const CharacterStateEntry& entry : entries) {
        const Vec3 position = entry.state.position;
        Log::Message(fmt::format("entry.npc: {} entry.state pos: ({}, {}, {}) entry.state is active: {}", entry.npc,
                                 position.x, position.y, position.z, entry.state.isActive));
      }
      Fill(states, entries);
    } catch (const std::exception& error) {
      EngineLog::Warning(std::string("The character states from the server are kept out: ") + error.what());
      // What is kept is what the file holds, when it has not been read yet.
      LoadedStates();
      return;
    }
  }
  // Replaces rather than merges: a character not in the text is gone afterwards. The flag must be
  // set as well, or the next access would read the file and lay its states over these.
  store._characterStates = std::move(states);
  store._isCharacterStatesLoaded = true;
}

const CharacterStateMap& CharactersHelper::CharacterStates() { return Store()._characterStates; }

void CharactersHelper::SetCharacterStates(CharacterStateMap states) { Store()._characterStates = std::move(states); }

void CharactersHelper::Reset() {
  // Both steps are needed. With the flag alone, the next read would fill the file's states into
  // the old ones, and names the file lacks would linger.
  Store()._characterStates.Clear();
  Store()._isCharacterStatesLoaded = false;
}

std::string CharactersHelper::GetCharacterName(std::string_view gameObjectName) {
  // Without the suffix find gives npos, and substr then takes the whole name.
  std::string name(gameObjectName.substr(0, gameObjectName.find(kCloneSuffix)));
  // The letter is taken as unsigned because tolower is undefined for negative values, which a
  // plain char can have outside ASCII.
  std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
  return name;
}

}  // namespace ember
