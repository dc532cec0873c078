#include "ecs/contexts/characters_context.h"

#include "town/characters/character_action_queue.h"
#include "town/characters/character_description.h"

namespace ember {

EMBER_DEFINE_COMPONENTS(Characters, EMBER_CHARACTERS_COMPONENTS)

CharactersEntity& CharactersContext::Create(std::shared_ptr<const CharacterDescription> description) {
  if (!description) throw MissingError("A character needs a description");
  CharactersEntity& character = CreateEntity();
  character.AddCharacter(std::move(description));
  character.AddAIQueue(std::make_shared<CharacterActionQueue>());
  return character;
}

void CharactersContext::Init() {
  _values.Start<CharacterComponent>(Group(CharactersMatcher::Character()), &CharacterDescription::Id);
}

CharactersEntity& CharactersContext::ById(std::string_view id) const {
  return static_cast<CharactersEntity&>(_values.At(id, "No character with id: "));
}

}  // namespace ember
